#pragma once
// Unit start-up and exit from one explicit, ordered list (never from C++ static initialisers spread over
// files, whose order is undefined).
//
//   const TUnitStep kUnits[] = {
//       {"TBCommon", &TBCommonInit, &TBCommonDone},   // toolbar framework first,
//       {"TBK", &TbkInit, &TbkDone},                   // then its themed extension,
//       {"Unit1", &InitMainUnitGlobals, &DoneMainUnitGlobals},  // then the program's units
//   };
//   Application->Initialize(kUnits);   // runs each Initialize in order
// The exit steps run in reverse order when the platform scope ends (TPlatform in forms/Forms.h), only for
// the units whose start-up ran.

#include <span>
#include <vector>

struct TUnitStep {
    const char* Name;
    void (*Initialize)();  // may be nullptr
    void (*Finalize)();    // may be nullptr
};

class TUnitList {
public:
    TUnitList() = default;
    TUnitList(const TUnitList&) = delete;
    TUnitList& operator=(const TUnitList&) = delete;
    ~TUnitList() { FinalizeAll(); }

    // Runs the start-up steps in order; an exception stops the run (the steps done so far still end).
    void InitializeAll(std::span<const TUnitStep> units);
    // Runs the exit steps of the started units, last first.
    void FinalizeAll();

private:
    // Copies: the caller's list need not outlive the exit steps (which run when the platform scope ends).
    std::vector<TUnitStep> FStarted;
};
