/*
 * Keeps one global procedure pointer; installing one returns the previous one, so callers can
 * chain and restore it.
 */
#include "rtl/InitProc.h"

namespace {
TProcedure gInitProc = nullptr;
}  // namespace

TProcedure InitProc() { return gInitProc; }

TProcedure SetInitProc(TProcedure proc) {
    const TProcedure previous = gInitProc;
    gInitProc = proc;
    return previous;
}

void RunInitProc() {
    if (gInitProc) gInitProc();
}
