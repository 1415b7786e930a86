// The references the reports cite (literature list entries).
#pragma once

#include "platform/cp850.h"

// DIN EN 1992-1-1 with the German National Annex (\u00A0: a blank no line
// breaks at: "Teil 1-1" and a month with its year stay whole).
inline const char* Dst_Literature_EC2() {
  return "DIN EN 1992-1-1: Eurocode 2: Bemessung und Konstruktion von Stahlbeton- und "
         "Spannbetontragwerken, Teil\u00A01-1, Januar\u00A02011"_cp;
}
inline const char* Dst_Literature_EC2_NA() {
  return "DIN EN 1992-1-1/NA: Nationaler Anhang - National festgelegte Parameter - Eurocode 2, "
         "Teil\u00A01-1, April\u00A02013"_cp;
}
// The German explanations of DIN 1045-1 (radial tolerance of the rows).
inline const char* Dst_Literature_Heft_525() {
  return "DAfStb Heft 525: Erläuterungen zu DIN 1045-1, 2. überarb. Aufl., Beuth, 2010"_cp;
}
