// Items, laws, nodes, edges, groups and the model: headers and their text
// lines (bounded reads), reference counts, numbering, lists, strain limits,
// the working system and the update.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/cp850.h"
#include "xsection/laws.h"
#include "xsection/model.h"
#include "xsection/nodes.h"

namespace {

// A temporary stream holding the given text, rewound for reading.
struct Stream {
  // std::tmpfile opens in binary update mode, so line ends and code page bytes reach the reader
  // and the comparison untranslated.
  FILE* f = std::tmpfile();
  // The rewind is also what allows the switch from writing to reading on one stream. With no text
  // the stream is empty and serves as output.
  explicit Stream(const std::string& text = "") {
    std::fputs(text.c_str(), f);
    std::rewind(f);
  }
  ~Stream() { std::fclose(f); }
  // Rewinds and reads from the start, leaving the position at the end. The character is held in an
  // int so that a byte 0xFF is not mistaken for EOF.
  std::string Text() {
    std::fflush(f);
    std::rewind(f);
    std::string s;
    for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
    return s;
  }
};

// Frees the model at the end of a test. Items that were added to it are therefore not freed by the
// tests, except a group that was removed again.
struct Model_Deleter {
  void operator()(Xmq_Model* m) const { Xmq_Free_Querschnitt(m); }
};
using Model_Ptr = std::unique_ptr<Xmq_Model, Model_Deleter>;

// Returns a separate law with a reference count of 1. The caller frees it unless it is added to a
// model.
Xmq_Stress_Strain_Law* Copy(const char* name) {
  return Xmq_Copy_Spannungsdehnungslinie(Xmq_Lookup_Standardlinie(name));
}

TEST(Items, HeaderLineReadAndWrite) {
  Xmq_Item_Header h = {};
  {
    Stream s("N 3 7\n");
    EXPECT_EQ(Xmq_Read_Item_Header(s.f, &Xmq_Type_Knoten, &h), 1);
    EXPECT_EQ(h.type, &Xmq_Type_Knoten);
    EXPECT_EQ(h.id, 3);
    EXPECT_EQ(h.number, 7);
    // The line carries only code, id and number; the count is not part of the text and starts at
    // 0.
    EXPECT_EQ(h.refcount, 0);
  }
  {
    Stream s("N 3 7\n");
    Xmq_Item_Header untouched = {&Xmq_Type_Gruppe, 9, 9, 9};
    // The code N does not belong to an edge, so the call returns 0 and the id already in the
    // header survives.
    EXPECT_EQ(Xmq_Read_Item_Header(s.f, &Xmq_Type_Kante, &untouched), 0);
    EXPECT_EQ(untouched.id, 9);
  }
  {
    // A code token longer than 20 bytes is a format error; the next line reads.
    Stream s("NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN 1 2\nN -4 0\n");
    // The failing call must still consume its whole line, otherwise the second call would start in
    // the middle of it instead of at "N -4 0".
    EXPECT_EQ(Xmq_Read_Item_Header(s.f, &Xmq_Type_Knoten, &h), 0);
    EXPECT_EQ(Xmq_Read_Item_Header(s.f, &Xmq_Type_Knoten, &h), 1);
    EXPECT_EQ(h.id, -4);
    EXPECT_EQ(h.number, 0);
  }
  Xmq_Stress_Strain_Law* law = Copy("B25");
  Stream out;
  EXPECT_EQ(Xmq_Write_Item_Header(out.f, law), 1);
  EXPECT_EQ(out.Text(), "M -25 0\n");
  Stream dump;
  Xmq_Print_Item_Header(dump.f, law);
  // In the brackets stand the number, 0 because the law is in no model, and the reference count, 1
  // from the copy.
  EXPECT_EQ(dump.Text(), " Spannungsdehnungslinie -25 (0, R1)\n");
  // Releasing never frees: a count of 0 goes to -1.
  Xmq_Node* node = Xmq_Create_Knoten(1, 0, 0);
  Xmq_Release_Item(node);
  EXPECT_EQ(Xmq_Get_Item_Refcount(node), -1);
  EXPECT_EQ(Xmq_Get_Item_Id(nullptr), 0);
  // The release above only counted down, so the node is still valid here and needs its own free.
  Xmq_Free_Knoten(node);
  Xmq_Free_Spannungsdehnungslinie(law);
}

TEST(Laws, BuiltinLookupCopyAndRanges) {
  const Xmq_Stress_Strain_Law* b25 = Xmq_Lookup_Standardlinie("B25");
  ASSERT_NE(b25, nullptr);
  EXPECT_EQ(b25->params.betaD, 17500);
  EXPECT_EQ(b25->params.exponent, 2);
  // The lookup compares names exactly: neither another case nor an extra blank finds the law.
  EXPECT_EQ(Xmq_Lookup_Standardlinie("b25"), nullptr);
  EXPECT_EQ(Xmq_Lookup_Standardlinie("B 25"), nullptr);
  EXPECT_EQ(Xmq_Lookup_Standardlinie("BSt 500 SB")->header.id, -5002);

  Xmq_Stress_Strain_Law* copy = Xmq_Copy_Spannungsdehnungslinie(b25);
  EXPECT_EQ(copy->header.id, -25);
  EXPECT_EQ(copy->header.refcount, 1);
  EXPECT_STREQ(copy->name, "B25");
  copy->params.betaD = 1;
  EXPECT_EQ(b25->params.betaD, 17500);

  double lo, hi;
  // The result tells the kinds apart: 1 for a law limited in compression only, whose upper limit
  // is the largest float, and 2 for steel with limits on both sides.
  EXPECT_EQ(Xmq_Get_Dehnungsgrenzen(copy, &lo, &hi), 1);
  EXPECT_EQ(lo, -3.5);
  EXPECT_EQ(hi, 3.4028234663852886e38);
  const Xmq_Stress_Strain_Law* steel = Xmq_Lookup_Standardlinie("BSt 500 SA");
  EXPECT_EQ(Xmq_Get_Dehnungsgrenzen(steel, &lo, &hi), 2);
  EXPECT_EQ(lo, -25);
  EXPECT_EQ(hi, 25);

  Xmq_Law_Params p;
  // A limit strain of 0 selects 150. Stresses are scaled by 1000 and strains are per mille: 550 /
  // 200000 * 1000 = 2.75. Without hardening both strengths stay at 550000.
  EXPECT_EQ(Xmq_Make_Stahlparameter(200000, 550, 0, 0, &p), 1);
  EXPECT_EQ(p.epsu, 150);
  EXPECT_DOUBLE_EQ(p.epsZ, 2.75);
  EXPECT_DOUBLE_EQ(p.betaD, 550000);
  EXPECT_DOUBLE_EQ(p.betaZ, 550000);

  // Linking holds one reference; assigning takes over the link.
  Xmq_Stress_Strain_Law* concrete = Copy("B25");
  Xmq_Stress_Strain_Law* bar = Copy("BSt 500 S");
  EXPECT_EQ(Xmq_Link_Spannungsdehnungslinie(bar, concrete, -1.0), 1);
  EXPECT_EQ(concrete->header.refcount, 2);
  // Assigning copies name and link but keeps the target's header. The copied link is a further
  // holder of the concrete law, so its count goes from 2 to 3.
  EXPECT_EQ(Xmq_Assign_Spannungsdehnungslinie(copy, bar), 1);
  EXPECT_EQ(concrete->header.refcount, 3);
  EXPECT_STREQ(copy->name, "BSt 500 S");
  EXPECT_EQ(copy->header.id, -25);  // the header stays
  // Each free gives back the reference held through the link, 3 to 1 for the two laws. The
  // concrete law goes last because the others point to it.
  Xmq_Free_Spannungsdehnungslinie(copy);
  Xmq_Free_Spannungsdehnungslinie(bar);
  EXPECT_EQ(concrete->header.refcount, 1);
  Xmq_Free_Spannungsdehnungslinie(concrete);
}

TEST(Laws, TextLinesAndBoundedNames) {
  Model_Ptr model(Xmq_Create_Querschnitt(0, 0));
  Xmq_Stress_Strain_Law* b25 = Copy("B25");
  // The wrong value also serves the read below: getting 17500 back shows that the parameters came
  // from the built-in table.
  b25->params.betaD = 1.0;  // an extern law is written without parameters
  Xmq_Add_Spannungsdehnungslinie(model.get(), b25);
  Xmq_Law_Params own = {1e12, 1e12, -1000, 0, -1000, 0, 1, 0, 0, 0};
  Xmq_Stress_Strain_Law* soil = Xmq_Create_Spannungsdehnungslinie(7, 1, nullptr, &own);
  Xmq_Link_Spannungsdehnungslinie(soil, b25, -1.0);
  Xmq_Add_Spannungsdehnungslinie(model.get(), soil);

  Stream out;
  EXPECT_EQ(Xmq_Write_Spannungsdehnungslinie(out.f, b25), 1);
  EXPECT_EQ(Xmq_Write_Spannungsdehnungslinie(out.f, soil), 1);
  const std::string text = out.Text();
  EXPECT_EQ(text, std::string("M -25 1\n32769 ") + "«B25»"_cp + "\nM 7 2\n" +
                      std::to_string(0x800001) + " " + "«???»"_cp +
                      "\n 1e+12 1e+12 -1000 0 -1000 0 1 0 0 0\n -1.000000 1\n");

  // Read back into a second model: the extern law takes the built-in
  // parameters, the link resolves by number.
  Model_Ptr back(Xmq_Create_Querschnitt(0, 0));
  Stream in(text);
  // The order of the two reads matters: the second law refers to number 1, which must already be
  // in the model.
  Xmq_Stress_Strain_Law* r1 = Xmq_Read_Spannungsdehnungslinie(in.f, back.get());
  Xmq_Stress_Strain_Law* r2 = Xmq_Read_Spannungsdehnungslinie(in.f, back.get());
  ASSERT_NE(r1, nullptr);
  ASSERT_NE(r2, nullptr);
  EXPECT_EQ(r1->params.betaD, 17500);
  EXPECT_EQ(r2->linked, r1);
  // The link mark 0x800000 exists only in the text; after reading, the type is the plain 1 again.
  EXPECT_EQ(r2->type, 1u);
  EXPECT_STREQ(r2->name, "???");
  EXPECT_EQ(r2->params.betaD, 1e12);

  // A link to a law not yet in the model fails; so do an empty name, an
  // unknown built-in and a name beyond 111 bytes.
  const std::string mark = "«"_cp, end = "»"_cp;
  const std::string bad[] = {
      "M 1 0\n" + std::to_string(0x800001) + " " + mark + "x" + end +
          "\n 1 1 -2 0 -3.5 0 2 0 0 0\n -1 99\n",
      "M 1 0\n1 " + mark + end + "\n 1 1 -2 0 -3.5 0 2 0 0 0\n",
      "M 1 0\n32769 " + mark + "B26" + end + "\n",
      "M 1 0\n1 " + mark + std::string(112, 'a') + end + "\n 1 1 -2 0 -3.5 0 2 0 0 0\n",
  };
  for (const std::string& t : bad) {
    Stream s(t);
    EXPECT_EQ(Xmq_Read_Spannungsdehnungslinie(s.f, back.get()), nullptr) << t;
  }
  // None of the failed reads left a law behind in the model.
  EXPECT_EQ(Xmq_Get_Spannungsdehnungslinienanzahl(back.get()), 2);
  Stream longest("M 1 0\n1 " + mark + std::string(111, 'a') + end + "\n 1 1 -2 0 -3.5 0 2 0 0 0\n");
  // Read without a model, the law belongs to the caller, hence the free below.
  Xmq_Stress_Strain_Law* ok = Xmq_Read_Spannungsdehnungslinie(longest.f, nullptr);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(std::string(ok->name).size(), 111u);
  Xmq_Free_Spannungsdehnungslinie(ok);

  // The type word reads as scanf's %i: hexadecimal, octal, and a word with
  // bit 31 that the writer wrote as a negative number.
  Stream words("M 1 0\n0x8001 " + mark + "B25" + end + "\nM 2 0\n02 " + mark + "s" + end +
               "\n 1 1 -2 2 5 0 1 0 0 0\n");
  Xmq_Stress_Strain_Law* hex = Xmq_Read_Spannungsdehnungslinie(words.f, nullptr);
  Xmq_Stress_Strain_Law* octal = Xmq_Read_Spannungsdehnungslinie(words.f, nullptr);
  ASSERT_NE(hex, nullptr);
  ASSERT_NE(octal, nullptr);
  EXPECT_EQ(hex->type, 0x8001u);
  EXPECT_EQ(hex->params.betaD, 17500);
  EXPECT_EQ(octal->type, 2u);
  // The top byte 0xC8 sets bit 31, so as a signed 32-bit number the word is -939524094. The round
  // trip must give back the same unsigned value.
  octal->type = 0xC8000002u;  // curve family 200
  Stream high;
  ASSERT_EQ(Xmq_Write_Spannungsdehnungslinie(high.f, octal), 1);
  Stream high_in(high.Text());
  Xmq_Stress_Strain_Law* back_high = Xmq_Read_Spannungsdehnungslinie(high_in.f, nullptr);
  ASSERT_NE(back_high, nullptr);
  EXPECT_EQ(back_high->type, 0xC8000002u);
  // This word needs 33 bits. Cut to 32 it would be 1, a valid type, so the reader has to reject it
  // rather than truncate it.
  Stream too_wide("M 1 0\n0x100000001 " + mark + "s" + end + "\n 1 1 -2 2 5 0 1 0 0 0\n");
  EXPECT_EQ(Xmq_Read_Spannungsdehnungslinie(too_wide.f, nullptr), nullptr);
  for (Xmq_Stress_Strain_Law* l : {hex, octal, back_high}) Xmq_Free_Spannungsdehnungslinie(l);
}

TEST(Model, NumberingListsAndFree) {
  // With 16 as second argument the model has an additional area; the other tests pass 0.
  Model_Ptr model(Xmq_Create_Querschnitt(5, 16));
  Xmq_Model* m = model.get();
  ASSERT_NE(Xmq_Get_Zusatzbereich(m), nullptr);
  Xmq_Node* nodes[3];
  for (int i = 0; i < 3; ++i) {
    nodes[i] = Xmq_Create_Knoten(10 + i, i, 0);
    ASSERT_EQ(Xmq_Add_Knoten(m, nodes[i]), 1);
    EXPECT_EQ(nodes[i]->header.number, i + 1);
  }
  Xmq_Edge* edge = Xmq_Create_Kante(1, nodes[0], nodes[1], 0.0);
  // A number set before adding is kept. The law added next gets 11, one above the highest number
  // in use, because nodes, edges and laws share one sequence.
  edge->header.number = 10;
  Xmq_Add_Kante(m, edge);
  Xmq_Stress_Strain_Law* law = Copy("B25");
  Xmq_Add_Spannungsdehnungslinie(m, law);
  EXPECT_EQ(law->header.number, 11);
  EXPECT_EQ(nodes[0]->header.refcount, 1);

  // The result is an index from 0. A null node gives -1, but a null model gives 0, which is also
  // the index of the first node.
  EXPECT_EQ(Xmq_Find_Knoten(m, nodes[2]), 2);
  EXPECT_EQ(Xmq_Find_Knoten(m, nullptr), -1);
  EXPECT_EQ(Xmq_Find_Knoten(nullptr, nodes[2]), 0);
  EXPECT_EQ(Xmq_Find_Knoten_Id(m, 11), nodes[1]);
  EXPECT_EQ(Xmq_Find_Kante_Nummer(m, 10), edge);
  EXPECT_EQ(Xmq_Find_Spannungsdehnungslinie_Id(m, -25), law);
  EXPECT_EQ(Xmq_Get_Knoten(m, 3), nullptr);

  // Sagitta and type follow each other.
  EXPECT_EQ(edge->type, 0);
  Xmq_Set_Kantenstich(edge, 0.05);
  EXPECT_EQ(edge->type, 1);
  Xmq_Set_Kantenstich(edge, 0.0);
  EXPECT_EQ(edge->type, 0);

  // Groups: kind checks, reference counts, removal without free.
  Xmq_Group* bars = Xmq_Create_Punktgruppe(1, law);
  Xmq_Group* area = Xmq_Create_Flaechengruppe(2, law);
  for (Xmq_Node* n : nodes) ASSERT_NE(Xmq_Add_Punkt(bars, n, 0.001), nullptr);
  // An area group takes no points. The refused call adds no reference either: the 2 below are the
  // edge and the bar point.
  EXPECT_EQ(Xmq_Add_Punkt(area, nodes[0], 0.001), nullptr);
  EXPECT_EQ(nodes[0]->header.refcount, 2);
  EXPECT_EQ(Xmq_Add_Flaechenkante(area, edge), 1);
  Xmq_Add_Gruppe(m, bars);
  Xmq_Add_Gruppe(m, area);
  // Removal hands the group back to the caller, who must free it, and the following groups move up
  // one index.
  EXPECT_EQ(Xmq_Remove_Gruppe(m, 0), bars);
  EXPECT_EQ(Xmq_Get_Gruppe(m, 0), area);
  Xmq_Free_Gruppe(bars);
  EXPECT_EQ(nodes[0]->header.refcount, 1);  // released, not freed
  // This node was used by the bar group alone, so its count falls to 0, yet the model still owns
  // it and it can be read.
  EXPECT_EQ(nodes[2]->header.refcount, 0);

  // The keep flag protects the model from its free.
  m->flags |= Xmq_Flag_Keep;
  Xmq_Free_Querschnitt(m);
  EXPECT_EQ(Xmq_Get_Knotenanzahl(m), 3);
  // The flag has to be cleared again, or the deleter at the end of the test would leave the model
  // unfreed.
  m->flags &= ~Xmq_Flag_Keep;
}

TEST(Model, GroupTextLines) {
  Model_Ptr model(Xmq_Create_Querschnitt(0, 0));
  Xmq_Model* m = model.get();
  Xmq_Stress_Strain_Law* law = Copy("B25");
  Xmq_Add_Spannungsdehnungslinie(m, law);  // number 1
  Xmq_Node* centre = Xmq_Create_Knoten(4, 0.5, 0.25);
  Xmq_Add_Knoten(m, centre);  // number 2
  Xmq_Group* circle = Xmq_Create_Kreisgruppe(3, law, centre, 0.4);
  Xmq_Add_Gruppe(m, circle);  // number 3
  Stream out;
  EXPECT_EQ(Xmq_Write_Gruppe(out.f, circle), 1);
  // After the header come kind 2 with law number 1, then the centre as node number 2 with the
  // radius. Laws and nodes are referred to by number, not by id.
  EXPECT_EQ(out.Text(), "G 3 3\n2 1\n2 0.4\n");

  Stream good("G 8 0\n0 1\n1\n2 0.002\n");
  // Kind 0 with law 1, then a count of one point: node number 2 with area 0.002. The header number
  // 0 means unnumbered, so the group gets the next free one, 4.
  Xmq_Group* read = Xmq_Read_Gruppe(good.f, m);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->kind, Xmq_Group_Points);
  EXPECT_EQ(read->header.number, 4);
  EXPECT_EQ(Xmq_Get_Punkt(read, 0)->value, 0.002);
  EXPECT_EQ(centre->header.refcount, 2);
  Stream bad("G 9 0\n0 5\n1\n2 0.002\n");
  // No law has number 5, so the group cannot be resolved and nothing is returned.
  EXPECT_EQ(Xmq_Read_Gruppe(bad.f, m), nullptr);
  Stream node_line("N 1 0\n0.1234567 2\n");
  Xmq_Node* node = Xmq_Read_Knoten(node_line.f, nullptr);
  ASSERT_NE(node, nullptr);
  Stream node_out;
  Xmq_Write_Knoten(node_out.f, node);
  // Coordinates are written with six significant digits, so a round trip through text loses the
  // rest.
  EXPECT_EQ(node_out.Text(), "N 1 0\n0.123457 2\n");
  Xmq_Free_Knoten(node);
}

TEST(Model, StrainLimitsByLawKind) {
  struct Case {
    bool concrete, steel;
    double limits[4];
  };
  // The first pair belongs to the concrete, the second to the steel. If one kind is absent, the
  // other's pair fills both places; with no laws all four are 0.
  const Case cases[] = {{true, true, {-3.5, -2, -25, 25}},
                        {true, false, {-3.5, -2, -3.5, -2}},
                        {false, true, {-25, 25, -25, 25}},
                        {false, false, {0, 0, 0, 0}}};
  for (const Case& c : cases) {
    Model_Ptr model(Xmq_Create_Querschnitt(0, 0));
    if (c.concrete) Xmq_Add_Spannungsdehnungslinie(model.get(), Copy("B25"));
    if (c.steel) Xmq_Add_Spannungsdehnungslinie(model.get(), Copy("BSt 500 SA"));
    EXPECT_EQ(Xmq_Calc_Dehnungsgrenzen(model.get()), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(model->limits[i], c.limits[i]) << i;
    EXPECT_TRUE(model->flags & Xmq_Flag_Limits);
  }
}

TEST(Model, WorkingSystemAndUpdate) {
  Model_Ptr model(Xmq_Create_Querschnitt(0, 0));
  Xmq_Model* m = model.get();
  Xmq_Node* node = Xmq_Create_Knoten(1, 2.0, 1.0);
  Xmq_Add_Knoten(m, node);
  // The last argument 1 reverses the sense of the angle, so 0.5 is stored as -0.5.
  Xmq_Set_Arbeitssystem_Werte(m, 0, 0, 0.5, 1);
  EXPECT_EQ(m->work.angle, -0.5);
  // Origin (1, 1), turned by 90°: (2, 1) lies at y' = 0, z' = -1.
  Xmq_Set_Arbeitssystem_Werte(m, 1.0, 1.0, M_PI / 2, 0);
  // The update fills the working coordinates. The node's offset from the origin is (1, 0), so y' =
  // cos 90° = 0 and z' = -sin 90° = -1.
  EXPECT_EQ(Xmq_Update_Querschnitt(m, 0), 1);
  EXPECT_NEAR(node->yw, 0.0, 1e-15);
  EXPECT_NEAR(node->zw, -1.0, 1e-15);
  // The inverse system maps back.
  Xmq_System inverse = m->work;
  // Inverts in place, so two inversions must return the original origin (1, 1).
  Xmq_Invert_System(&inverse);
  Xmq_System twice = inverse;
  Xmq_Invert_System(&twice);
  EXPECT_NEAR(twice.y0, 1.0, 1e-15);
  EXPECT_NEAR(twice.z0, 1.0, 1e-15);
  // Moving a node keeps the working copy stale until flag 0x1 is cleared.
  Xmq_Set_Knoten(node, 3.0, 1.0);
  Xmq_Update_Querschnitt(m, 0);
  EXPECT_NEAR(node->zw, -1.0, 1e-15);
  // With the flag cleared the update transforms the nodes again: the offset is now (2, 0), which
  // gives z' = -2.
  Xmq_Clear_Flags(m, Xmq_Flag_Nodes);
  Xmq_Update_Querschnitt(m, 0);
  EXPECT_NEAR(node->zw, -2.0, 1e-15);
  // Changing the compile options makes the laws compile again.
  Xmq_Stress_Strain_Law* law = Copy("B25");
  Xmq_Add_Spannungsdehnungslinie(m, law);
  Xmq_Clear_Flags(m, Xmq_Flag_Compiled);
  Xmq_Update_Querschnitt(m, 0);
  EXPECT_EQ(law->compiled.count, 3);
  const Xmq_Compile_Options sloped = {0x1, 0.01};
  Xmq_Set_Compile_Optionen(m, &sloped);
  // Unlike moving a node, setting the options clears the flag by itself, so the next update
  // recompiles without further action.
  EXPECT_FALSE(m->flags & Xmq_Flag_Compiled);
  Xmq_Update_Querschnitt(m, 0);
  // The residual slope 0.01 turns the outermost segment, otherwise constant, into a linear one.
  EXPECT_EQ(law->compiled.segments[0].kind, Xmq_Seg_Linear);
}

}  // namespace
