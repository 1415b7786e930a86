// Picture blocks and inline objects of the output list.
#include "oli/pictures.h"

#include <algorithm>

#include "base/utl.h"
#include "oli/oli_format.h"
#include "oli/table_options.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"

namespace {

// Writes pictures and small inline objects as formatted text records. Both picture functions pass
// through Picture, which puts the extents and the name record between two -1 lines and then shifts
// the position. The inline functions write into the running text line and keep their fractions
// within 0..1 through Clamp01.
double Clamp01(double f) {
  return std::clamp(f, 0.0, 1.0);
}

int R_Kind(int flag, int kind) {
  // A kind of 65 or more becomes 0 before the flag adds 3840: kind 3 with the flag gives 3843,
  // kind 70 gives 3840.
  return (kind >= 65 ? 0 : kind) + (flag ? 3840 : 0);
}

void Picture(FILE* file, double width, double height, const char* name, bool framed) {
  if (!file) return;
  Utl_Fprintf(file, "\n");
  Oli_Put_Untitled_Grafic_Head(file);
  Utl_Fprintf(file, "-1\n");
  Utl_Fprintf(file, "0 %.1lf 0 %.1lf\n", width, height);
  if (framed) {
    Utl_Fprintf(file, " 27 0 %.1lf %%FONT%%\\%s\n", height, name ? name : "");
    Utl_Fprintf(file, " 1  %lf %lf %lf %lf\n", 0.0, 0.0, 0.0, height);
    Utl_Fprintf(file, " 1  %lf %lf %lf %lf\n", 0.0, height, width, height);
    Utl_Fprintf(file, " 1  %lf %lf %lf %lf\n", width, height, width, 0.0);
    Utl_Fprintf(file, " 1  %lf %lf %lf %lf\n", width, 0.0, 0.0, 0.0);
  } else {
    // No separator is written between folder and name, so the folder text has to bring its own.
    Utl_Fprintf(file, " 27 0 %.1lf %%FONT%%\\%s%s\n", height, Oli_Get_Picture_Folder(),
                name ? name : "");
  }
  Utl_Fprintf(file, "-1\n");
  Oli_Shift_Position(file, -0.3);
}

}  // namespace

void Oli_Write_Picture(FILE* file, double width, double height, const char* name) {
  Picture(file, width, height, name, false);
}

void Oli_Write_Framed_Picture(FILE* file, double width, double height, const char* name) {
  Picture(file, width, height, name, true);
}

void Oli_Inline_Range(FILE* file, double x1, double x2, double f1, double f2) {
  Utl_Fprintf(file, " ╬{╬L 0 %f %f %f %f } "_cp, x1, x2, Clamp01(f1), Clamp01(f2));
}

void Oli_Inline_Mark(FILE* file, double f) {
  Utl_Fprintf(file, " ╬{╬L 0 -1 -1 %f %f }"_cp, Clamp01(f), Clamp01(f));
}

void Oli_Inline_Band(FILE* file, double f) {
  f = Clamp01(f);
  // The clamp holds for the centre; f = 0.5 writes marks at 0.4 and 0.6.
  Utl_Fprintf(file, " ╬{╬L 0 -1 -1 %f %f } "_cp, f - 0.1, f - 0.1);
  Utl_Fprintf(file, " ╬{╬L 0 -1 -1 %f %f } "_cp, f + 0.1, f + 0.1);
}

void Oli_Inline_R_Range(FILE* file, int flag, int kind, double x1, double x2, double f1,
                        double f2) {
  const double a = Clamp01(f1), b = Clamp01(f2);
  // Sorting the two fractions makes swapped arguments give the same record.
  Utl_Fprintf(file, " ╬{╬R %d %f %f %f %f } "_cp, R_Kind(flag, kind), x1, x2, std::min(a, b),
              std::max(a, b));
}

void Oli_Inline_R_Empty(FILE* file, int flag, int kind) {
  Utl_Fprintf(file, " ╬{╬R %d -1 -1 -1 -1} "_cp, R_Kind(flag, kind));
}
