// Text quoted for a message: a value given on the command line ('abc', as GNU tools quote it) or
// a piece of a hand or range (`"AA*"`, as the range's own syntax never uses double quotes).
//
// A message goes to a terminal, so what it echoes is shown, never obeyed: a control character
// (an escape sequence would move the cursor or clear the screen) and a byte that is no part of
// a well-formed UTF-8 character are written as \xHH, every other character as it stands, whole.
#pragma once

#include <string>
#include <string_view>

namespace varnix {

// The text as it can be shown: each control character and each byte outside well-formed UTF-8
// as \xHH.
std::string ShownText(std::string_view text);

// The shown text between two marks.
std::string Quoted(std::string_view text, char mark = '"');

// The first character of the text, whole: its UTF-8 sequence, or its first byte when none
// starts there.
std::string_view FirstCharacter(std::string_view text);

} // namespace varnix
