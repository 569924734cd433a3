// Checks a bitmap file with the drawing layer's own check, for the end-to-end tests.
// Usage: bitmapcheck FILE   prints "WIDTH HEIGHT BITS OFFSET COLOURS TOPDOWN" and
// ends with 0 when the file passes, else prints the fault number and ends with 1.
#include <cstdio>

#include "library/draw/BitmapCheck.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: bitmapcheck FILE\n");
        return 2;
    }
    BITMAPFORM form;
    const BitmapFault nFault = CheckBitmapFile(argv[1], &form);
    if (nFault != BITMAP_OK) {
        printf("fault %d\n", static_cast<int>(nFault));
        return 1;
    }
    printf("%d %d %u %u %u %d\n", form.nWidth, form.nHeight, form.nBits, form.nOffset, form.nColours,
           form.bTopDown ? 1 : 0);
    return 0;
}
