#pragma once
// A count or weight written as text, kept within 0 to a maximum.

#include <string>

// The number at the start of the text, read as atoi reads it but without
// overflow, clamped into 0 to max. One outside is logged as
// "<kind> '<name>': <field> '<text>' is outside 0 to <max>, taken as <n>".
int ReadClampedNumber(const char* text, int max, const char* kind, const std::string& name, const char* field);
