// What the public entry point cannot show: the exact working text of the rewriting and
// the ownership of the stack of saved chains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula_cases.h"
#include "reader.h"

namespace {

const ExtComplex Z12{1, 2};

// The literal loops the one-pass rewriting replaces.
std::string RewriteLiterally(std::string text) {
    for (std::size_t p; (p = text.find(',')) != std::string::npos;) text[p] = '.';
    for (std::size_t p; (p = text.find("(-")) != std::string::npos;) text.insert(p + 1, "0");
    return text;
}

TEST(Rewrite, MatchesRepeatedFirstReplacement) {
    EXPECT_EQ(RewriteFormula("SIN(-Z)"), "SIN(0-Z)");
    EXPECT_EQ(RewriteFormula("0,5*(--Z,)"), "0.5*(0--Z.)");
    // Every text of up to 7 characters over the characters that matter.
    const std::string alphabet = "(-,Z";
    std::vector<std::string> texts{""};
    for (int length = 1; length <= 7; ++length) {
        std::vector<std::string> longer;
        for (const auto& t : texts) {
            for (char c : alphabet) longer.push_back(t + c);
        }
        for (const auto& t : longer) ASSERT_EQ(RewriteFormula(t), RewriteLiterally(t)) << t;
        texts = std::move(longer);
    }
}

int CountNodes(const EvalContext& ctx) {
    int n = 0;
    for (const PendingNode* node = ctx.Stack.get(); node; node = node->Next.get()) ++n;
    return n;
}

TEST(PendingStack, EmptyAfterEachEvaluation) {
    for (int round = 0; round < 2; ++round) {
        EvalContext ctx(RewriteFormula("1+2*3^(4-Z)/2-1"), Z12);
        ParseExpression(ctx);
        EXPECT_EQ(ctx.Stack, nullptr);
        EXPECT_EQ(ctx.PendingLevel, 0);
    }
}

TEST(PendingStack, HeldByTheContextWhenAFailureUnwinds) {
    EvalContext ctx("1+2*(Z-Z)", {Inf, 0});
    EXPECT_THROW(ParseExpression(ctx), EInvalidOp);
    EXPECT_EQ(CountNodes(ctx), 3);  // levels 1 and 2 outside, level 1 inside the group
    EXPECT_EQ(ctx.GroupDepth, 0);
}

}  // namespace
