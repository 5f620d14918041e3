#pragma once
// The assertion failures the theme units report: the platform's "Assertion failure" with the unit's source
// name and line, so that a broken precondition reads the same wherever it is met.

// Raises the platform's assertion failure unless `condition` holds.
void TbkAssert(bool condition, const char* sourceName, int line);
// Raises the platform's abstract-method error (an operation the base class leaves to its descendants).
[[noreturn]] void TbkAbstractError();
