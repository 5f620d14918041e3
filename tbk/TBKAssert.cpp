/*
 * Passes the theme units' assertion and abstract-method failures on to the platform's own
 * routines.
 */
#include "tbk/TBKAssert.h"

#include "rtl/SysUtils.h"

void TbkAssert(bool condition, const char* sourceName, int line) {
    Assert(condition, "Assertion failure", sourceName, line);
}

void TbkAbstractError() { AbstractError(); }
