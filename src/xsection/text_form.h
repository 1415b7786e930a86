// Text form of a whole cross-section model, and its readable dump.
//
// The text form holds, in this order: the model's header line ("Q id
// number"), then four blocks, each a count line followed by the items in
// list order: nodes, edges, laws, groups (the item lines of items.h,
// laws.h and nodes.h). References between items are element numbers, so a
// model read back has the same structure and writes the same text. Not
// written: the largest element number (rebuilt by the numbering rule), the
// working system, strain limits, compile options, flags, the extra area,
// compiled laws, the hull, the groups' bar-area settings and additional
// values, and the reference counts.
//
// Reading is bounded: every token has a length limit, a count only says how
// many items follow (each item is created after its own tokens were read),
// and a text that does not parse or resolve gives null with nothing leaked.
#pragma once

#include <cstdio>

#include "xsection/model.h"

// 1, or 0 for a null argument, a null list entry or a stream error (what was
// written stays).
int Xmq_Write_Querschnitt(FILE* stream, const Xmq_Model* model);
// The model read, or null.
Xmq_Model* Xmq_Read_Querschnitt(FILE* stream);
// Readable dump of all items.
void Xmq_Print_Querschnitt(FILE* stream, const Xmq_Model* model);
