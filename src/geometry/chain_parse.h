#pragma once

#include "geometry/chain.h"

#include <string>
#include <string_view>

// A chain read from its text, written as SVG's transform attribute writes a
// transform list: one to four steps separated by spaces or commas, each
//   translate(X[,Y])      Y 0 if left out
//   rotate(A[,CX,CY])     A degrees, or theta (the picture's animated angle);
//                         about (CX, CY), or the origin if left out
//   scale(S[,SY])         SY = S if left out; negative for a mirror
// the numbers in decimal, with an exponent if wanted (1.5, -2, 3e2), each
// the float nearest to it (geometry/decimal.h),
// separated by commas or spaces. Names may be in either case.
struct CChainText {
    CChain chain;
    // Empty when the text is a chain; otherwise one sentence naming the step
    // (or the text) and what is wrong with it.
    std::string refusal;
};

[[nodiscard]] CChainText ParseChain(std::string_view text);

// The chain's steps in `order` as the text ParseChain reads, such as
// "rotate(theta) translate(150,0)": each number as the shortest decimal that
// reads back as the same float.
[[nodiscard]] std::string WriteChain(const CChain& chain, const CChain::Order& order);
