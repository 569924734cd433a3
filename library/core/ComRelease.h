#pragma once
// Releases the COM object a pointer holds and forgets it.
template <class T>
inline void ReleaseCom(T*& p)
{
    if (p) p->Release();
    p = nullptr;
}
