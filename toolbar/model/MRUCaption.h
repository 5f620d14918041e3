#pragma once
// Captions of a recent-file menu: a numbered accelerator ("1".."9", then "A".."Z") in front of the name.

#include <string>
#include <string_view>

// The accelerator character for a key index: 0..8 give "1".."9", 9..34 give "A".."Z", others none (0).
char MRUAcceleratorChar(int keyIndex);

// "&<key> <name>" with the name's ampersands doubled so that they show; the name alone when the key index has
// no accelerator.
std::string MRUItemCaption(int keyIndex, std::string_view name);
