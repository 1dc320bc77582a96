#pragma once

#include "platform/money.h"

#include <QString>

namespace records {

// The amount in Indonesian words, in capitals, by groups of thousands,
// ending in "RUPIAH": 1000 gives "SERIBU RUPIAH", 101000 "SERATUS SATU RIBU
// RUPIAH", 0 "RUPIAH". The amount is rounded to whole units, a half away
// from zero (1234.5 is spelled as 1235). A negative amount is its absolute
// value spelled after "MINUS ". When the amount's plain text (minus and
// decimals included) is longer than 12 characters the result is
// "Melebihi batas maksimum !RUPIAH". The one routine for every window that
// shows or prints an amount in words.
QString konversi1(platform::Money amount);

} // namespace records
