// The element locator of the headless platform: turns a scripted event that
// names an element of the view areas shown in the current sheet ("field 3",
// "check 1", "press 2", "cell 2 1", "row_delete 2", "row_duplicate 1",
// "row_add", "column 1") into the screen point a user would click.
#pragma once

#include <vector>

struct Plat_Located_Element;

// Finds the element: the areas in use that are active and belong to the
// current sheet are searched in area order, their elements in list order.
// An element outside the visible part is scrolled into view first.
// Returns 1 and the point when found, else 0.
int Sva_Locate_Element(const char* what, int n, int m, Plat_Located_Element* out);

struct Plat_Listed_Element;
// Lists the elements the locator finds as "field", "check" and "press",
// numbered as it numbers them, with their rectangles in content pixels;
// the areas are not scrolled.
void Sva_List_Elements(std::vector<Plat_Listed_Element>* out);
