#pragma once
// The parental gate's sum in words, in the language the game shows: a grown-up reads the question in
// their own language, a child who knows digits but not number words cannot answer it.
#include <string>

namespace services {

// Numbers 0 to 999 in words: "two hundred twenty-three" (en), "doscientos veintitrés" (es),
// "zweihundertdreiundzwanzig" (de). Other languages get English; numbers outside are clamped.
std::string numberInWords(int number, const std::string& language);

// "What is A plus B?" in that language, the numbers in words.
std::string sumQuestion(int a, int b, const std::string& language);

} // namespace services
