/*
 * Checks a chain of translate, rotate and scale steps from its text to the points it maps. The
 * text tests parse, compare with chains built by hand, and write back and parse again; a refused
 * text must give its exact message and no steps. The map tests take chains from the support oracle
 * and run the model's corners through them in several orders. They compare the step-by-step map
 * with the oracle's float arithmetic exactly, and both that map and the matrix product with its
 * exact map within a tolerance. A last table with results worked out by hand checks the direction
 * in which steps apply.
 */
#include "geometry/chain.h"
#include "geometry/chain_parse.h"
#include "geometry/radians.h"
#include "support/chain_oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace {

using namespace qtest::steps;
using qtest::OracleStep;

// The chain a table's hand-written steps stand for, built without the parser.
CChain ChainOf(const std::vector<OracleStep>& steps)
{
    // The loop counts up from the value a default chain starts with, so this relies on a new
    // CChain having a count of zero.
    CChain chain;
    for (const OracleStep& s : steps) {
        // The oracle's values are narrowed to float here because steps hold floats, and
        // ExpectChain compares steps with ==. A table value must therefore narrow to the same
        // float the parser reads from the text.
        const CVec2 values(static_cast<float>(s.x), static_cast<float>(s.y));
        // Translate is the starting value, and stays for any kind that is not Stretch or Turn. For
        // a Turn, the values are the point turned about, and theta decides first: when it is set,
        // the degrees are not read.
        CChainStep step = CChainStep::Translate(values);
        if (s.kind == OracleStep::Stretch)
            step = CChainStep::Scale(values);
        else if (s.kind == OracleStep::Turn)
            step =
                s.theta ? CChainStep::RotateByTheta(values) : CChainStep::Rotate(static_cast<float>(s.degrees), values);
        // The index is not checked, so a table row must not hold more steps than the chain's array
        // has room for.
        chain.steps[static_cast<std::size_t>(chain.count++)] = step;
    }
    return chain;
}

// The count is asserted first, so a wrong count ends the helper before the loop compares unused
// steps. ASSERT_EQ returns from this helper alone: the calling test carries on with its next line.
void ExpectChain(const CChain& read, const CChain& expected, const std::string& text)
{
    ASSERT_EQ(read.count, expected.count) << text;
    for (std::int32_t i = 0; i < expected.count; ++i)
        EXPECT_TRUE(read.steps[static_cast<std::size_t>(i)] == expected.steps[static_cast<std::size_t>(i)])
            << text << ", step " << i;
}

TEST(ChainText, ReadsStepsAsSvgWritesThem)
{
    // Each row pairs a text with the steps it must give. Left-out numbers appear filled in on the
    // right, so "scale(2)" must read as Stretch(2, 2) and "translate(150)" as Move(150, 0).
    const std::vector<std::pair<std::string, std::vector<OracleStep>>> cases = {
        {"translate(150,0) rotate(theta)", {Move(150, 0), TurnByTheta()}},
        // Y left out is 0; SY left out is SX; the point turned about left out is the origin.
        {"translate(150)", {Move(150, 0)}},
        {"scale(2)", {Stretch(2, 2)}},
        {"rotate(theta, 0, 0)", {TurnByTheta()}},
        // Spaces or commas between steps and between numbers, any case.
        {"  translate( 1.5 , -2 ),rotate(30)  ", {Move(1.5, -2), Turn(30)}},
        {"translate(1 2)\t,\n scale(-1 1)", {Move(1, 2), Stretch(-1, 1)}},
        {"ROTATE(THETA,10,-5) Scale(.5)", {TurnByTheta(10, -5), Stretch(0.5, 0.5)}},
        // SVG's numbers: signs, a point at either end, exponents.
        {"rotate(+30.) translate(1e1,-2.5E-1) scale(3e+0)", {Turn(30), Move(10, -0.25), Stretch(3, 3)}},
        {"rotate(-45,-0.5,7) rotate(720)", {Turn(-45, -0.5, 7), Turn(720)}},
        // Four steps, the most.
        {"translate(1) rotate(2) scale(3,4) rotate(theta)", {Move(1, 0), Turn(2), Stretch(3, 4), TurnByTheta()}},
    };
    for (const auto& [text, steps] : cases) {
        // Parsing reports failure through refusal, where an empty string means the text was
        // accepted, so that is checked before the chain is compared.
        const CChainText read = ParseChain(text);
        EXPECT_EQ(read.refusal, "") << text;
        ExpectChain(read.chain, ChainOf(steps), text);
        // Written back and read again, the same chain, and the reverse read too.
        const CChainText again = ParseChain(WriteChain(read.chain, read.chain.AsWritten()));
        // The written text need not match the input, which may have other spacing, case or number
        // forms. What must hold is that the parser accepts it and gets equal steps, so WriteChain
        // has to print numbers that read back to the same floats.
        EXPECT_EQ(again.refusal, "") << WriteChain(read.chain, read.chain.AsWritten());
        ExpectChain(again.chain, read.chain, text);
    }
    // The order passed to WriteChain decides the order of the printed steps, while the chain
    // itself keeps its steps as parsed.
    const CChain scene = ParseChain("translate(150,0) rotate(theta)").chain;
    EXPECT_EQ(WriteChain(scene, scene.Reversed()), "rotate(theta) translate(150,0)");
}

TEST(ChainText, RefusesEachFaultNamingTheStep)
{
    // These endings are joined to the quoted piece at fault, so a row shows which part of the text
    // the message must name. For "translate(1) skewX(30) scale(2)" that is 'skewX(30)' and not the
    // whole text.
    const std::string steps = " is not a step: the steps are translate, rotate and scale";
    const std::string flat = ": a scale of 0 flattens the copy to a line or a point";
    // A 4 and 38 zeros make 4e38 in plain digits, just above the largest float of about 3.4e38. It
    // tests overflow without an exponent, and the message must repeat the number as it was typed.
    const std::string huge = "4" + std::string(38, '0');
    // Some rows have two faults and so fix which one is reported. "rotate(30,1,2,theta)" has four
    // values, but the misplaced theta is named rather than the count. "scale(1e-50)" is a valid
    // number that becomes 0 as a float, so it gets the flattening message and not the one about
    // numbers.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "a chain needs one to four steps, such as translate(150,0) rotate(theta)"},
        {" , ", "a chain needs one to four steps, such as translate(150,0) rotate(theta)"},
        {"skew(30)", "'skew(30)'" + steps},
        {"translate(1) skewX(30) scale(2)", "'skewX(30)'" + steps},
        {"rotate(30) junk", "'junk'" + steps},
        {"rotate(30) 12", "'12'" + steps},
        {"translate", "'translate' needs its numbers in brackets, such as translate(30)"},
        {"scale 2", "'scale' needs its numbers in brackets, such as scale(30)"},
        {"rotate(30", "'rotate(30' has no closing bracket"},
        {"rotate((30))", "'rotate((30)' has a bracket inside its brackets"},
        {"rotate(30)scale(2)", "'scale(2)' follows 'rotate(30)' with no space or comma between"},
        {"rotate(30));", "');' follows 'rotate(30)' with no space or comma between"},
        {"translate()", "'translate()' takes one or two numbers (X or X,Y), not 0"},
        {"translate(1,2,3)", "'translate(1,2,3)' takes one or two numbers (X or X,Y), not 3"},
        {"rotate(30,1)", "'rotate(30,1)' takes an angle, or an angle and the point turned about (A or A,CX,CY), not 2"},
        {"rotate(1,2,3,4)",
         "'rotate(1,2,3,4)' takes an angle, or an angle and the point turned about (A or A,CX,CY), not 4"},
        {"scale(1,2,3)", "'scale(1,2,3)' takes one or two numbers (S or SX,SY), not 3"},
        {"translate(1,,2)", "'translate(1,,2)' has a comma where a number should be"},
        {"translate(,1)", "'translate(,1)' has a comma where a number should be"},
        {"translate(1,)", "'translate(1,)' ends in a comma where a number should be"},
        {"translate(x)", "'translate(x)': 'x' is not a number"},
        {"rotate(30deg)", "'rotate(30deg)': '30deg' is not a number"},
        {"rotate(inf)", "'rotate(inf)': 'inf' is not a number"},
        {"scale(nan)", "'scale(nan)': 'nan' is not a number"},
        {"translate(0x10)", "'translate(0x10)': '0x10' is not a number"},
        {"translate(1e)", "'translate(1e)': '1e' is not a number"},
        {"translate(.)", "'translate(.)': '.' is not a number"},
        {"translate(1e39)", "'translate(1e39)': 1e39 is not a finite float (the largest is about 3.4e38)"},
        {"rotate(-" + huge + ")",
         "'rotate(-" + huge + ")': -" + huge + " is not a finite float (the largest is about 3.4e38)"},
        {"scale(0)", "'scale(0)'" + flat},
        {"scale(2,-0)", "'scale(2,-0)'" + flat},
        {"scale(1e-50)", "'scale(1e-50)'" + flat},  // 0 as a float
        {"translate(theta)", "'translate(theta)': only rotate's angle can be theta"},
        {"rotate(30,theta,0)", "'rotate(30,theta,0)': only rotate's angle can be theta"},
        {"scale(theta)", "'scale(theta)': only rotate's angle can be theta"},
        // Past the most values a step takes, still seen.
        {"rotate(30,1,2,theta)", "'rotate(30,1,2,theta)': only rotate's angle can be theta"},
        {"translate(1) translate(2) translate(3) translate(4) scale(5)",
         "a chain takes one to four steps, and 'scale(5)' is a fifth"},
    };
    for (const auto& [text, refusal] : cases) {
        const CChainText read = ParseChain(text);
        EXPECT_EQ(read.refusal, refusal) << text;
        // A refused chain must be empty even when its first steps were good: "rotate(30) junk" may
        // not leave the rotation behind.
        EXPECT_EQ(read.chain.count, 0) << text;
    }
}

// Each order moves each corner of the model as the oracle's step-by-step
// float arithmetic does, bit for bit, and to where the exact map takes it.
TEST(Chain, MapsEachOrderAsAnIndependentComputationDoes)
{
    for (const auto& [text, steps] : qtest::ChainsOfEveryKind()) {
        const CChainText read = ParseChain(text);
        // A refusal here ends the whole test, since mapping an empty chain would compare nothing
        // useful.
        ASSERT_EQ(read.refusal, "") << text;
        ExpectChain(read.chain, ChainOf(steps), text);
        const CChain& chain = read.chain;
        for (const qtest::OracleOrder& o : qtest::DistinctOrders(steps)) {
            // AsWritten gives an order of the right type to overwrite. std::copy writes over
            // existing entries and does not grow the target, so the oracle's order must not be
            // longer than this one.
            CChain::Order order = chain.AsWritten();
            std::copy(o.begin(), o.end(), order.begin());
            const std::string written = WriteChain(chain, order);
            // The angles cover no turn, a quarter turn, more than half a turn and a turn
            // backwards. They stand in for theta, so a chain with fixed angles must map the same
            // at all five.
            for (const float degrees : {0.0F, 17.0F, 90.0F, 200.5F, -75.0F}) {
                for (const CVec2& corner : CScene::kModel) {
                    const CVec2 got = chain.Map(order, corner, RadiansOf(degrees));
                    const qtest::ShapePoint want = qtest::FloatVertex(steps, o, {corner.x, corner.y}, degrees);
                    // Equality without a tolerance makes this sensitive to the order of float
                    // operations: regrouping or fusing them in Map can fail here even if the
                    // result is just as accurate.
                    EXPECT_EQ(got.x, want.x) << written << " at " << degrees;
                    EXPECT_EQ(got.y, want.y) << written << " at " << degrees;
                    // Float rounding builds up over the steps, so the exact map is matched within
                    // a thousandth. This catches an error that the float oracle and Map might
                    // share.
                    const qtest::ExactPoint exact = qtest::ExactVertex(steps, o, {corner.x, corner.y}, degrees);
                    EXPECT_NEAR(got.x, static_cast<double>(exact.x), 1e-3) << written << " at " << degrees;
                    EXPECT_NEAR(got.y, static_cast<double>(exact.y), 1e-3) << written << " at " << degrees;
                }
            }
        }
    }
}

// Each step's matrix and each order's product of them take each corner of
// the model to where the exact map takes it, at fixed and animated angles.
TEST(Chain, EachOrdersProductMapsAsTheExactMapDoes)
{
    for (const auto& [text, steps] : qtest::ChainsOfEveryKind()) {
        const CChain chain = ParseChain(text).chain;
        for (const qtest::OracleOrder& o : qtest::DistinctOrders(steps)) {
            CChain::Order order = chain.AsWritten();
            std::copy(o.begin(), o.end(), order.begin());
            const std::string written = WriteChain(chain, order);
            for (const float degrees : {0.0F, 17.0F, 90.0F, 200.5F, -75.0F}) {
                // One matrix per order and angle serves all the corners. Multiplying matrices
                // first rounds differently from moving a point step by step, so the product is
                // held to the exact map within a tolerance and not to the float oracle.
                const CAffine product = chain.Product(order, RadiansOf(degrees));
                for (const CVec2& corner : CScene::kModel) {
                    const CVec2 got = Map(product, corner);
                    const qtest::ExactPoint exact = qtest::ExactVertex(steps, o, {corner.x, corner.y}, degrees);
                    EXPECT_NEAR(got.x, static_cast<double>(exact.x), 1e-3) << written << " at " << degrees;
                    EXPECT_NEAR(got.y, static_cast<double>(exact.y), 1e-3) << written << " at " << degrees;
                }
            }
        }
        // Taking the steps one by one shows which matrix is wrong when a product fails. The loop
        // counts the oracle's steps, so it relies on the parsed chain having as many.
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const CAffine matrix = chain.steps[i].Matrix(RadiansOf(33.0F));
            for (const CVec2& corner : CScene::kModel) {
                const CVec2 got = Map(matrix, corner);
                // An order holding the single index i makes the oracle apply that step alone.
                const qtest::ExactPoint exact = qtest::ExactVertex(steps, {i}, {corner.x, corner.y}, 33.0);
                EXPECT_NEAR(got.x, static_cast<double>(exact.x), 1e-3) << text << ", step " << i;
                EXPECT_NEAR(got.y, static_cast<double>(exact.y), 1e-3) << text << ", step " << i;
            }
        }
    }
}

// The oracle's exact map, checked by hand: the tip (30, 20) through a few
// chains, the rightmost step first.
TEST(Chain, TheRightmostStepComesFirst)
{
    // The degrees are the value given to theta, so rows without theta leave them at 0.
    struct Case {
        std::string text;
        float degrees;
        CVec2 tip;
    };
    // A quarter turn takes (x, y) to (-y, x). For "rotate(90,10,0)" the tip less the centre is
    // (20, 20), which turns to (-20, 20), and adding the centre back gives (-10, 20).
    const Case cases[] = {
        {"translate(150,0) rotate(theta)", 90.0F, {130.0F, 30.0F}},   // (30, 20) turned to (-20, 30), moved
        {"rotate(theta) translate(150,0)", 90.0F, {-20.0F, 180.0F}},  // moved to (180, 20), turned
        {"rotate(90,10,0)", 0.0F, {-10.0F, 20.0F}},                   // (20, 20) from (10, 0), turned
        {"scale(-1,1) translate(10,0)", 0.0F, {-40.0F, 20.0F}},       // moved to (40, 20), mirrored
        {"translate(10,0) scale(-1,1)", 0.0F, {-20.0F, 20.0F}},       // mirrored to (-30, 20), moved
        {"rotate(theta,30,20)", 45.0F, {30.0F, 20.0F}},               // the point turned about stays
    };
    for (const Case& c : cases) {
        const CChain chain = ParseChain(c.text).chain;
        // Index 2 picks the tip, so the expected points hold as long as the model keeps (30, 20)
        // there.
        const CVec2 tip = chain.Map(chain.AsWritten(), CScene::kModel[2], RadiansOf(c.degrees));
        EXPECT_NEAR(tip.x, c.tip.x, 1e-4) << c.text;
        EXPECT_NEAR(tip.y, c.tip.y, 1e-4) << c.text;
        // The same hand-worked point checks the product too, so both ways of applying a chain must
        // agree on which step comes first.
        const CVec2 product = Map(chain.Product(chain.AsWritten(), RadiansOf(c.degrees)), CScene::kModel[2]);
        EXPECT_NEAR(product.x, c.tip.x, 1e-4) << c.text;
        EXPECT_NEAR(product.y, c.tip.y, 1e-4) << c.text;
    }
}

}  // namespace
