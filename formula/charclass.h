// The character classes of the formula language, on its 8-bit (Windows-1252) bytes:
// what the evaluators read, the messages about a reading explain, the export's file
// names and fktcalc's numbers share. Plain C++, no Qt.
#pragma once

#include <array>
#include <cstdint>

// Characters with a meaning of their own (Windows-1252 codes above 127 included).
inline constexpr unsigned char EndMarker = 0;
inline constexpr unsigned char MiddleDot = 0xB7;      // product
inline constexpr unsigned char CapitalEAcute = 0xC9;  // Euler's number
inline constexpr unsigned char SmallEAcute = 0xE9;    // continues a number literal
inline constexpr unsigned char Bar = '|';
inline constexpr unsigned char Backslash = '\\';

namespace charclass_detail {
constexpr std::array<std::uint8_t, 256> MakeLevels() {
    std::array<std::uint8_t, 256> levels{};
    for (unsigned char c : {'+', '-', '#', '&', '<', '>'}) levels[c] = 1;
    for (unsigned char c : {'*', '/', '%', '~'}) levels[c] = 2;
    levels[MiddleDot] = 2;
    levels['^'] = 3;
    levels[Backslash] = 3;
    return levels;
}
}  // namespace charclass_detail

// Level of every character read where an operator is expected: 1 to 3, 0 for the rest.
inline constexpr std::array<std::uint8_t, 256> OperatorLevels = charclass_detail::MakeLevels();

// "+ - # & < > * · / % ~ ^ \": read as an operator where one is expected.
constexpr bool IsOperatorChar(unsigned char c) { return OperatorLevels[c] != 0; }

// ")", "]" and "|" close a group.
constexpr bool IsCloser(unsigned char c) { return c == ')' || c == ']' || c == Bar; }

constexpr bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// "." and the digits start a number literal.
constexpr bool StartsNumber(unsigned char c) { return c == '.' || IsDigit(c); }

// ".", "0" to "9", "i" and "é" continue a number literal.
constexpr bool IsNumberChar(unsigned char c) { return StartsNumber(c) || c == 'i' || c == SmallEAcute; }

// The letters of the language: "A" to "Z" and "É" (functions, Z, I, PI, Euler's number).
constexpr bool IsLanguageLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || c == CapitalEAcute; }

// "a" to "z": never part of the language (names are written in capitals).
constexpr bool IsSmallLetter(unsigned char c) { return c >= 'a' && c <= 'z'; }

// "A" to "H", "L" to "O", "R" to "T", "V", "W" start a function name.
constexpr bool StartsFunction(unsigned char c) {
    return (c >= 'A' && c <= 'H') || (c >= 'L' && c <= 'O') || (c >= 'R' && c <= 'T') || c == 'V' || c == 'W';
}

// What may start an operand: a letter of the language, a number or an opening bracket.
constexpr bool StartsOperand(unsigned char c) { return IsLanguageLetter(c) || StartsNumber(c) || c == '('; }
