#pragma once
// The program's init procedure: one procedure that Application->Initialize runs once the units' start-up
// steps are done. A unit that needs a step at that point (initialising COM for the accessibility objects)
// chains itself in front: it keeps the procedure it finds, installs its own, and its own calls the kept one
// first. Its exit step puts the kept procedure back.
//
//   TProcedure gSavedInitProc = nullptr;
//   void AccInitProc() { if (gSavedInitProc) gSavedInitProc(); gComInitialized = SUCCEEDED(CoInitialize(nullptr)); }
//   void AccUnitInit() { gSavedInitProc = SetInitProc(&AccInitProc); }
//   void AccUnitDone() { SetInitProc(gSavedInitProc); ... }

using TProcedure = void (*)();

TProcedure InitProc();
// Installs `proc` (nullptr: none) and answers the procedure it replaces.
TProcedure SetInitProc(TProcedure proc);
// Runs the installed procedure, if any.
void RunInitProc();
