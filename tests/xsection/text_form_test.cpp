// Text form of the cross-section model: the exact text of a small model,
// write -> read -> write identity of a model with every item kind, and
// clean failure on broken texts.
#include "xsection/text_form.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "fixtures.h"
#include "platform/cp850.h"
#include "test_streams.h"
#include "xsection/items.h"

using namespace std::string_literals;

namespace {

using namespace xsection_test;

std::string Write(const Xmq_Model* m) {
  FILE* f = std::tmpfile();
  EXPECT_EQ(Xmq_Write_Querschnitt(f, m), 1);
  std::string text = Test_Stream_All(f);
  std::fclose(f);
  return text;
}

Model_Ptr Read(const std::string& text) {
  FILE* f = Test_Stream_Of(text);
  Model_Ptr m(Xmq_Read_Querschnitt(f));
  std::fclose(f);
  return m;
}

// A model with every item kind: arcs, a built-in (extern) law, an own law
// linked to it, and a point, an area, a circle and a line group.
Model_Ptr Rich_Model() {
  Model_Ptr m(Xmq_Create_Querschnitt(7, 0));
  Xmq_Stress_Strain_Law* concrete = Add_Builtin(m.get(), "C30/37");
  Xmq_Stress_Strain_Law* steel =
      Add_Law(m.get(), 2, {435000, 435000, -2.175, 2.175, 25, 0.1, 1, 0.1234567, 0, 0});
  steel->header.id = 12;
  Xmq_Link_Spannungsdehnungslinie(steel, concrete, -1.0);
  Xmq_Group* area = Add_Area(m.get(), concrete);
  Add_Boundary(m.get(), area, Rectangle(0.0, 0.0, 0.3, 0.5));
  Xmq_Set_Kantenstich(Xmq_Get_Kante(m.get(), 1), 0.02);
  Add_Bars(m.get(), steel, {0.05, 0.45, 3.14e-4, 0.25, 0.45, 3.14e-4});
  Add_Circle(m.get(), concrete, 1.0, 1.0, -0.05);
  Add_Strip(m.get(), steel, 0.0, 0.6, 0.3, 0.6, 0.002);
  return m;
}

TEST(TextForm, SmallModelText) {
  Model_Ptr m = New_Model();
  Xmq_Node* a = Xmq_Create_Knoten(0, 0.0, 0.0);
  Xmq_Node* b = Xmq_Create_Knoten(0, 0.3, 0.0);
  Xmq_Add_Knoten(m.get(), a);
  Xmq_Add_Knoten(m.get(), b);
  Xmq_Add_Kante(m.get(), Xmq_Create_Kante(0, a, b, 0.0));
  EXPECT_EQ(Write(m.get()), "Q 0 0\n2\nN 0 1\n0 0\nN 0 2\n0.3 0\n1\nE 0 3\n0 1 2 0\n0\n0\n");
  EXPECT_EQ(Xmq_Write_Querschnitt(nullptr, m.get()), 0);
}

TEST(TextForm, WriteReadWriteIsIdentical) {
  Model_Ptr m = Rich_Model();
  const std::string first = Write(m.get());
  Model_Ptr back = Read(first);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Write(back.get()), first);
  EXPECT_EQ(back->header.id, 7);
  EXPECT_EQ(back->largest, m->largest);
  EXPECT_EQ(Xmq_Get_Gruppenanzahl(back.get()), 4);
  // Six significant digits; the link resolves to the law read before it.
  Xmq_Stress_Strain_Law* steel = Xmq_Get_Spannungsdehnungslinie(back.get(), 1);
  EXPECT_DOUBLE_EQ(steel->params.steigung, 0.123457);
  EXPECT_EQ(steel->linked, Xmq_Get_Spannungsdehnungslinie(back.get(), 0));
  // The read model computes like the original.
  const Xmq_Plane plane = Plane_Of(-1.0, 0.0, 4.0);
  const std::vector<double> f0 = Forces(m.get(), plane), f1 = Forces(back.get(), plane);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(f1[i], f0[i], 1e-6 * (1.0 + std::fabs(f0[i])));
}

TEST(TextForm, ExternLawTakesTheBuiltInParameters) {
  Model_Ptr m = New_Model();
  Xmq_Stress_Strain_Law* law = Add_Builtin(m.get(), "B25");
  law->params.betaD = 1.0;  // not written: the law is extern
  Model_Ptr back = Read(Write(m.get()));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Xmq_Get_Spannungsdehnungslinie(back.get(), 0)->params.betaD, 17500.0);
}

TEST(TextForm, BrokenTextsFailCleanly) {
  const std::string good = Write(Rich_Model().get());
  // Every proper prefix of a valid text is broken (the sanitizer checks that
  // nothing read so far leaks).
  // A prefix that ends inside the last number still reads a number.
  const std::size_t last = good.find_last_of(" \n", good.size() - 2) + 1;
  for (std::size_t n = 0; n <= last; ++n) EXPECT_EQ(Read(good.substr(0, n)), nullptr) << n;
  const std::string law = "0\n0\n1\nM 0 3\n1 "s + "«x»"_cp + "\n 1 1 -2 0 -3.5 0 2 0 0 0\n";
  const std::string cases[] = {
      // A group referring to law 5 when the laws carry 3 and 4.
      "Q 0 0\n0\n0\n2\nM 0 3\n1 "s + "«a»"_cp + "\n 1 1 -2 0 -3.5 0 2 0 0 0\nM 0 4\n1 " + "«b»"_cp +
          "\n 1 1 -2 0 -3.5 0 2 0 0 0\n1\nG 0 0\n2 5\n0 0.1\n",
      // A node block that announces 3 nodes but holds 2.
      "Q 0 0\n3\nN 0 1\n0 0\nN 0 2\n1 0\n0\n0\n0\n",
      // Numbers that do not fit, overflow or are not finite.
      "Q 0 0\n1\nN 0 1\n" + std::string(200, '1') + " 0\n0\n0\n0\n",
      "Q 0 0\n1\nN 0 1\nnan 0\n0\n0\n0\n", "Q 0 0\n1\nN 0 1\n1e999 0\n0\n0\n0\n",
      "Q 0 0\n99999999999\n",
      "Q 0 0\n1\nN 0 1\n0 0\n1\nE 0 0\n0 1 7 0\n0\n0\n",       // edge to a missing node
      "Q 0 0\n2\nN 0 2147483647\n0 0\nN 0 0\n1 1\n0\n0\n0\n",  // no next number
      "X 0 0\n0\n0\n0\n0\n",
      "Q 0 0\n0\n0\n0\n1\nG 0 0\n7 1\n",  // unknown group kind
  };
  for (const std::string& text : cases) EXPECT_EQ(Read(text), nullptr) << text;
  // A count of 0 or less reads no items.
  Model_Ptr empty = Read("Q 3 9\n-4\n0\n0\n0\n");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->header.number, 9);
  EXPECT_EQ(Xmq_Get_Knotenanzahl(empty.get()), 0);
  EXPECT_NE(Read("Q 0 0\n0\n0\n" + law.substr(4) + "0\n"), nullptr);
  EXPECT_EQ(Xmq_Read_Querschnitt(nullptr), nullptr);
}

TEST(TextForm, Dump) {
  Model_Ptr m = New_Model();
  Add_Boundary(m.get(), Add_Area(m.get(), Add_Builtin(m.get(), "B25")),
               Rectangle(0.0, 0.0, 1.0, 1.0));
  FILE* f = std::tmpfile();
  Xmq_Print_Querschnitt(f, m.get());
  const std::string text = Test_Stream_All(f);
  std::fclose(f);
  EXPECT_EQ(text.rfind(" Querschnitt 0 (0, R0)\n Groesste interne Elementnummer: 10\n"
                       " *** 4 Querschnittsknoten ***\n Querschnittsknoten 0 (3, R2)\n"
                       "     y = 0, z = 0\n",
                       0),
            0u);
  for (const char* part :
       {" *** 4 Querschnittskanten ***\n", " *** 1 Spannungsdehnungslinien ***\n",
        " *** 1 Querschnittsgruppen ***\n", "     type = 0, anf = 0, end = 0, stich = 0\n"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
}

}  // namespace
