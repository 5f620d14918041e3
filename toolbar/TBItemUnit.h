#pragma once
// Start-up and exit of the TBItem unit (the item tree, its image list and the global toolbar font).

void TBItemInitialize();
void TBItemFinalize();
