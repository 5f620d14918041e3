#include "toolbar/TBItemUnit.h"

#include "toolbar/TBItemToolbarFont.h"

void TBItemInitialize() { CreateToolbarFont(); }

void TBItemFinalize() { FreeToolbarFont(); }
