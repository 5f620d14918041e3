#include "tbk/TBKAssert.h"

#include "rtl/SysUtils.h"

std::string TbkAssertionMessage(const char* sourceName, int line) {
    return std::string("Assertion failure (") + sourceName + ", line " + std::to_string(line) + ")";
}

void TbkAssert(bool condition, const char* sourceName, int line) {
    if (!condition) throw Exception(TbkAssertionMessage(sourceName, line));
}

void TbkAbstractError() { throw Exception("Abstract error"); }
