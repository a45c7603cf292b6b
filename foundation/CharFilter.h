#pragma once
// Which characters an edit field or grid cell accepts, by the character classes it keeps.

#include <cstdint>

enum ECharClass : int32_t {
    CC_Text = 0x1,            // letters, white space, punctuation
    CC_SignedInteger = 0x2,   // digits, minus and plus
    CC_Digits = 0x4,
    CC_Number = 0x8,          // digits and the number characters of the current locale
    CC_Hex = 0x10,
    CC_Printable = 0x20,      // anything above 0xFF, printable characters, blanks
    CC_MultiLine = 0x40,      // printable and line characters, never a brace
    CC_NumberExp = 0x80,      // CC_Number and the exponent letters
    CC_Path = 0x100,
    CC_PathPattern = 0x200,   // CC_Path and the wildcards
    CC_Name = 0x400,
};

// The empty class set allows everything; the double quote is refused by every other set. The
// first class present, in the order of the table above with CC_NumberExp after CC_Number, decides.
// Follows the C runtime's current locale; not for two threads at once.
bool IsCharAllowed(char16_t ch, int32_t classes);
