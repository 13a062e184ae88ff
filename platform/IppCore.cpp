#include "platform/IppCore.h"

int ippInit()
{
    return 0;   // the library's "no error" status; the caller ignores it
}
