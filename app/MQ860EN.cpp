// The program's entry: no command line; the application object, the five forms and the message loop.
#include <windows.h>

#include "config/Program.h"
#include "forms/Forms.h"
#include "rtl/SysUtils.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    TPlatform platform;
    try {
        Application->Initialize(ProgramUnits());
        CreateProgramForms();
        Application->Run();
    } catch (const Exception& e) {
        Application->ShowException(e);
    } catch (...) {
        Application->ShowException(Exception(""));
    }
    return 0;
}
