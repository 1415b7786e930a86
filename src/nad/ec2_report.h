// The EC2 section of the parameter report: three-column tables (Kapitel,
// Wert, Bedeutung) of the EC2 part of the active set for EN 1992-1-1,
// EN 1992-1-2 and EN 1992-2. The rule flags (nad/ec2_rules.h) choose the
// lines; the mode fields and the base code choose how a value is shown (a
// plain value, the coefficient of a formula, or "s. NA-DE").
#pragma once

#include <cstdio>

// The EN 1992-1-1 table.
void Nad_EC2_Write_Table(FILE* stream);
// The title block, the EN 1992-1-1 table and, as the rules ask, the tables
// of EN 1992-1-2 and EN 1992-2. Nothing for a null stream.
void Nad_EC2_Write_Report(FILE* stream);
