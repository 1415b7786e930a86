// The report sections of the Eurocode parts in use.
#include "nad/used_reports.h"

#include "nad/ec0_report.h"
#include "nad/ec2_report.h"
#include "nad/ec3_report.h"
#include "nad/ec5_report.h"
#include "nad/ec69.h"
#include "nad/norm_names.h"

// Writes to the given stream the report sections of those Eurocode parts that the running program
// uses. One used part is enough to bring in the EC0 section.
void Nad_Print_EC0_Report_If_Used(FILE* f) {
  if (Nad_Uses_EC2() || Nad_Uses_EC3() || Nad_Uses_EC5() || Nad_Uses_EC6()) Nad_EC0_Write_Report(f);
}

// The checks are independent, so a program using several parts gets several sections, in this
// order; EC0 has to be requested separately.
void Nad_Print_Used_Reports(FILE* f) {
  if (Nad_Uses_EC2()) Nad_EC2_Write_Report(f);
  if (Nad_Uses_EC3()) Nad_Print_EC3_Report(f);
  if (Nad_Uses_EC5()) Nad_Print_EC5_Report(f);
  if (Nad_Uses_EC6()) Nad_Print_EC6_Report(f);
}
