/*
 * Streams a key condition. The five registered fields go through the base record, and the key
 * slots follow as a count and raw bytes. Validate pads the slots to KEY_SLOT_COUNT both after
 * reading and before writing.
 */
#include "datamodel/KeyConditionRecord.h"

#include "datamodel/FlowLevelVocabulary.h"

KeyConditionRecord::KeyConditionRecord()
{
    RegisterFields(DATA_VERSION);
    SetDefaults();
}

KeyConditionRecord& KeyConditionRecord::operator=(const KeyConditionRecord& src)
{
    if (this != &src) {
        SerializableRecord::operator=(src);
        m_keys = src.m_keys;
        CopyFrom(src);  // the five fixed fields
    }
    return *this;
}

void KeyConditionRecord::SetDefaults()
{
    Clear();
    m_keys.assign(KEY_SLOT_COUNT, KEY_ANY);
}

void KeyConditionRecord::RegisterFields(int32_t)
{
    ClearFields();
    AddField1(&m_forwardBack, 1);
    AddField2(&m_holdFrom, 1);
    AddField2(&m_holdTo, 1);
    AddField1(&m_holdUnbounded, 1);
    AddField1(&m_keyJudge, 1);
}

bool KeyConditionRecord::Read(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    int32_t nCount = 0;
    if (!file.ReadCount(nCount, 1)) return false;
    CheckedVector<int8_t> cgKeys(static_cast<size_t>(nCount), 0);
    // A count of 0 reads no bytes and gives an empty list, which Validate then fills with KEY_ANY
    // in every slot.
    if (nCount > 0 && !file.ReadBytes(cgKeys.data(), static_cast<size_t>(nCount))) return false;
    // The keys are swapped in only after all their bytes have been read, so a failed read keeps
    // the old keys.
    m_keys.swap(cgKeys);
    Validate();
    return true;
}

bool KeyConditionRecord::Write(RecordFile& file)
{
    Validate();
    if (!SerializableRecord::Write(file)) return false;
    file.WriteInt32(m_keys.Count());
    if (!m_keys.empty()) file.WriteBytes(m_keys.data(), m_keys.size());
    return file.Ok();
}

void KeyConditionRecord::Validate()
{
    // Only pads: a longer list from a file keeps all its bytes, so 21 bytes stay 21.
    if (m_keys.Count() < KEY_SLOT_COUNT) m_keys.Resize(KEY_SLOT_COUNT, KEY_ANY);
}

bool operator==(const KeyConditionRecord& a, const KeyConditionRecord& b)
{
    return SerializableRecord::IsEqual(a, b) && a.m_keys == b.m_keys;
}
