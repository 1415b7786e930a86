// Text form of the cross-section model: writer, bounded reader and dump.
#include "xsection/text_form.h"

#include "hostx/ptrarr.h"
#include "xsection/items.h"
#include "xsection/laws.h"
#include "xsection/nodes.h"

namespace {

// Writes the count line and every item of one list; false at a null entry or
// a stream error.
template <typename Item, typename Writer>
bool Write_Block(FILE* stream, const Ptrarr* list, Writer write) {
  const int count = Ptrarr_Count(list);
  std::fprintf(stream, "%d\n", count);
  // Checked here so that a dead stream ends the block before its items; an error at the last item
  // is still caught by the ferror in Xmq_Write_Querschnitt.
  if (std::ferror(stream)) return false;
  for (int i = 0; i < count; ++i) {
    // The list holds untyped pointers, so the Item named by the caller must be the type that this
    // list really stores.
    auto* item = static_cast<const Item*>(Ptrarr_Get(list, i));
    if (!item || !write(stream, item)) return false;
  }
  return true;
}

// Reads the count line and that many items; a count of 0 or less reads none.
template <typename Reader>
bool Read_Block(FILE* stream, Xmq_Model* model, Reader read) {
  int count = 0;
  if (!Xmq_Scan_Int(stream, &count)) return false;
  // The count from the text is not used to reserve anything, so a count far too large just fails
  // at the first item that cannot be read.
  for (int i = 0; i < count; ++i)
    if (!read(stream, model)) return false;
  return true;
}

// The title is itself the format string and must hold one %d for the count. A null entry is
// skipped here, although it is counted in the title, whereas Write_Block fails at it.
template <typename Item, typename Printer>
void Print_Block(FILE* stream, const Ptrarr* list, const char* title, Printer print) {
  const int count = Ptrarr_Count(list);
  std::fprintf(stream, title, count);
  for (int i = 0; i < count; ++i)
    if (auto* item = static_cast<const Item*>(Ptrarr_Get(list, i))) print(stream, item);
}

}  // namespace

int Xmq_Write_Querschnitt(FILE* stream, const Xmq_Model* model) {
  if (!stream || !model) return 0;
  if (!Xmq_Write_Item_Header(stream, model)) return 0;
  // The first failing block stops the ones behind it.
  const bool ok =
      Write_Block<Xmq_Node>(stream, model->nodes, Xmq_Write_Knoten) &&
      Write_Block<Xmq_Edge>(stream, model->edges, Xmq_Write_Kante) &&
      Write_Block<Xmq_Stress_Strain_Law>(stream, model->laws, Xmq_Write_Spannungsdehnungslinie) &&
      Write_Block<Xmq_Group>(stream, model->groups, Xmq_Write_Gruppe);
  return ok && !std::ferror(stream) ? 1 : 0;
}

Xmq_Model* Xmq_Read_Querschnitt(FILE* stream) {
  if (!stream) return nullptr;
  Xmq_Item_Header header;
  if (!Xmq_Read_Item_Header(stream, &Xmq_Type_Querschnitt, &header)) return nullptr;
  Xmq_Model* model = Xmq_Create_Querschnitt(0, 0);
  if (!model) return nullptr;
  model->header.id = header.id;
  model->header.number = header.number;
  // The blocks carry a count but no name, so this order must be the writer's: a block added or
  // moved there has to be added or moved here too.
  const bool ok = Read_Block(stream, model, Xmq_Read_Knoten) &&
                  Read_Block(stream, model, Xmq_Read_Kante) &&
                  Read_Block(stream, model, Xmq_Read_Spannungsdehnungslinie) &&
                  Read_Block(stream, model, Xmq_Read_Gruppe);
  if (!ok) {
    // Frees the model together with what the blocks before the failure have put into it.
    Xmq_Free_Querschnitt(model);
    return nullptr;
  }
  return model;
}

void Xmq_Print_Querschnitt(FILE* stream, const Xmq_Model* model) {
  if (!stream || !model) return;
  Xmq_Print_Item_Header(stream, model);
  std::fprintf(stream, " Groesste interne Elementnummer: %d\n", model->largest);
  Print_Block<Xmq_Node>(stream, model->nodes, " *** %d Querschnittsknoten ***\n", Xmq_Print_Knoten);
  Print_Block<Xmq_Edge>(stream, model->edges, " *** %d Querschnittskanten ***\n", Xmq_Print_Kante);
  Print_Block<Xmq_Stress_Strain_Law>(stream, model->laws, " *** %d Spannungsdehnungslinien ***\n",
                                     Xmq_Print_Spannungsdehnungslinie);
  Print_Block<Xmq_Group>(stream, model->groups, " *** %d Querschnittsgruppen ***\n",
                         Xmq_Print_Gruppe);
}
