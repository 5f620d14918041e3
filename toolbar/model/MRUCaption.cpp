/*
 * Builds recent-file menu captions: the key index picks a digit or letter accelerator, and the
 * name's ampersands are doubled so that only the key is marked.
 */
#include "toolbar/model/MRUCaption.h"

#include "toolbar/model/AccelText.h"

char MRUAcceleratorChar(int keyIndex) {
    if (keyIndex >= 0 && keyIndex <= 8) return static_cast<char>('1' + keyIndex);
    if (keyIndex >= 9 && keyIndex <= 34) return static_cast<char>('A' + (keyIndex - 9));
    return 0;
}

std::string MRUItemCaption(int keyIndex, std::string_view name) {
    const std::string shown = EscapeAmpersands(name);
    const char key = MRUAcceleratorChar(keyIndex);
    if (key == 0) return shown;
    // Index 0 gives "&1 name" and index 9 gives "&A name".
    return std::string("&") + key + ' ' + shown;
}
