// The output list of the component: opened for a new report of either norm,
// headed by its contents line with the position number and name.
//
// The new list is written beside the old one and takes its place only when
// it is complete (Plat_Open_Whole_File): a run that fails or is killed while
// writing leaves the old list as it was.
#pragma once

#include <cstdio>
#include <string>

// Opens a fresh list for identifier + the per-process "_%02d.OLI", writes
// "#NEWPAGE" unless no_new_page is nonzero, the flags 896 and layout 4115,
// and the contents line " POS. number: name". Null (nothing written, the old
// list untouched) when the file cannot be made; null texts count as empty.
FILE* Open_Position_Output_List(const char* number, const char* name, int no_new_page);
// Closes a list of Open_Position_Output_List: with keep nonzero a list
// written whole replaces the old one (0); else, or when a byte was lost, the
// new list is dropped and the old one stays (1).
int Close_Position_Output_List(FILE* stream, int keep);
// How many lists this process has put in place (closed whole under their
// name): a run compares the count before and after its calculation.
int Dst_Output_Lists_Written();
// Why the last list that this process could not put in place failed, in
// German, naming the file or its folder (empty while none failed).
const std::string& Dst_Output_List_Failure();
// The notice of a list that could not be opened (at_open) or not be put in
// place: "Fehler beim öffnen des Ergebnisfiles!" or "Fehler beim Schreiben
// des Ergebnisfiles!", and for a person or a script below it why
// (Dst_Output_List_Failure); a refresh run names why as it ends.
void Dst_Notice_Output_List_Failure(bool at_open);
