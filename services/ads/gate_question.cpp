/*
 * Spells numbers and puts two of them into a spoken sum. sumQuestion words both operands through
 * numberInWords, which clamps the number and picks the speller for the language. Each speller
 * takes off the hundreds, calls itself for the remainder and looks the rest up in constant tables.
 * The spellers index those tables without checks of their own, so they rely on the clamp to 0 to
 * 999.
 */
#include "services/ads/gate_question.h"

#include <algorithm>

namespace services {
namespace {

// 342 gives "three hundred", then english(42) adds "forty-two". A zero remainder is left out, or
// 200 would end in "zero".
std::string english(int n)
{
    static const char* const small[] = {
        "zero", "one",    "two",    "three",    "four",     "five",    "six",     "seven",     "eight",    "nine",
        "ten",  "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    // The first two places are fillers that keep the index equal to n / 10; numbers below 20
    // return before this table is used.
    static const char* const tens[] = {"",      "",      "twenty",  "thirty", "forty",
                                       "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (n >= 100) {
        std::string words = std::string(small[n / 100]) + " hundred";
        if (n % 100 != 0)
            words += " " + english(n % 100);
        return words;
    }
    if (n < 20)
        return small[n];
    std::string words = tens[n / 10];
    if (n % 10 != 0)
        words += std::string("-") + small[n % 10];
    return words;
}

// Numbers up to 29 are single words in Spanish, so the table runs that far; from 31 on, tens and
// units are joined by "y", as in "treinta y uno".
std::string spanish(int n)
{
    static const char* const small[] = {"cero",        "uno",        "dos",         "tres",       "cuatro",
                                        "cinco",       "seis",       "siete",       "ocho",       "nueve",
                                        "diez",        "once",       "doce",        "trece",      "catorce",
                                        "quince",      "dieciséis",  "diecisiete",  "dieciocho",  "diecinueve",
                                        "veinte",      "veintiuno",  "veintidós",   "veintitrés", "veinticuatro",
                                        "veinticinco", "veintiséis", "veintisiete", "veintiocho", "veintinueve"};
    static const char* const tens[] = {"",          "",        "",        "treinta", "cuarenta",
                                       "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
    static const char* const hundreds[] = {"",           "ciento",      "doscientos",  "trescientos", "cuatrocientos",
                                           "quinientos", "seiscientos", "setecientos", "ochocientos", "novecientos"};
    // Exactly 100 is "cien", but 101 is "ciento uno", so this test must come before the general
    // hundreds branch.
    if (n == 100)
        return "cien";
    if (n >= 100) {
        std::string words = hundreds[n / 100];
        if (n % 100 != 0)
            words += " " + spanish(n % 100);
        return words;
    }
    if (n < 30)
        return small[n];
    std::string words = tens[n / 10];
    if (n % 10 != 0)
        words += std::string(" y ") + small[n % 10];
    return words;
}

// German writes a number as one word, the units before the tens ("dreiundzwanzig"); "eins" alone or at
// the end, "ein" inside a compound.
std::string german(int n)
{
    static const char* const small[] = {
        "null", "eins", "zwei",  "drei",     "vier",     "fünf",     "sechs",    "sieben",   "acht",     "neun",
        "zehn", "elf",  "zwölf", "dreizehn", "vierzehn", "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn"};
    static const char* const tens[] = {"",        "",        "zwanzig", "dreißig", "vierzig",
                                       "fünfzig", "sechzig", "siebzig", "achtzig", "neunzig"};
    // Gives the form of 1 used inside a word: 121 becomes "ein" + "hundert" + "einundzwanzig",
    // while 101 ends in the table's "eins".
    auto inCompound = [](int unit) { return unit == 1 ? std::string("ein") : std::string(small[unit]); };
    if (n >= 100) {
        std::string words = inCompound(n / 100) + "hundert";
        if (n % 100 != 0)
            words += german(n % 100);
        return words;
    }
    if (n < 20)
        return small[n];
    // Round tens must leave here, or 20 would become "nullundzwanzig".
    if (n % 10 == 0)
        return tens[n / 10];
    return inCompound(n % 10) + "und" + tens[n / 10];
}

} // namespace

std::string numberInWords(int number, const std::string& language)
{
    // -5 is worded as 0 and 1500 as 999. The language codes below are matched exactly, so "es-MX"
    // gets English.
    number = std::clamp(number, 0, 999);
    if (language == "es")
        return spanish(number);
    if (language == "de")
        return german(number);
    return english(number);
}

// Operands should lie within 0 to 999: a clamped one would make the question ask for a different
// sum than the caller's a + b.
std::string sumQuestion(int a, int b, const std::string& language)
{
    const std::string first = numberInWords(a, language), second = numberInWords(b, language);
    if (language == "es")
        return "¿Cuánto es " + first + " más " + second + "?";
    if (language == "de")
        return "Wie viel ist " + first + " plus " + second + "?";
    return "What is " + first + " plus " + second + "?";
}

} // namespace services
