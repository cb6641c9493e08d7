#include "app/scene.h"
#include "explorer/copies.h"
#include "explorer/module_frame.h"
#include "explorer/picture.h"
#include "geometry/affine.h"
#include "geometry/chain.h"
#include "geometry/chain_orders.h"
#include "geometry/chain_parse.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// A chain of transforms for the page: set from its text, its distinct
// orders, their copies drawn into the module's picture, and each step's and
// each order's matrix. Every number the page shows of a chain comes from
// here, worked out once, by the code that draws it.

namespace {

// The chain's text as the page writes it in, UTF-8: four steps of three
// numbers each fit many times over.
constexpr std::int32_t kTextCapacity = 4096;
char g_text[kTextCapacity];

// The chain and what is worked out from it once, when it is set.
struct CurrentChain {
    CChain chain;
    CChainOrders orders;
    CCopies copies;

    [[nodiscard]] static CurrentChain Of(const CChain& chain)
    {
        return {chain, CChainOrders::Of(chain), CCopies::OfChain(chain)};
    }
};

// Until the page sets one, the scene's own chain.
CurrentChain& Current()
{
    static CurrentChain current = CurrentChain::Of(CScene().Chain());
    return current;
}

// The sentence quorvane_set_chain refused with, or the text of an order.
std::string& Said()
{
    static std::string said;
    return said;
}

// A matrix as the page reads it: xx, xy, tx, yx, yy, ty.
float g_matrix[6];
const float* Matrix(const CAffine& t)
{
    const float entries[6] = {t.xx, t.xy, t.tx, t.yx, t.yy, t.ty};
    std::copy(entries, entries + 6, g_matrix);
    return g_matrix;
}

float g_place[2];

[[nodiscard]] bool Within(std::int32_t index, std::int32_t count) { return index >= 0 && index < count; }

[[nodiscard]] const CChain::Order& OrderAt(std::int32_t order)
{
    return Current().orders.orders[static_cast<std::size_t>(order)];
}

[[nodiscard]] const CCopies::Copy& CopyAt(std::int32_t copy)
{
    return Current().copies.copies[static_cast<std::size_t>(copy)];
}

}  // namespace

extern "C" {

// Where the page writes a chain's text, and how many bytes it takes.
[[gnu::used]] char* quorvane_chain_text() { return g_text; }
[[gnu::used]] std::int32_t quorvane_chain_text_capacity() { return kTextCapacity; }

// Reads the `length` bytes written at quorvane_chain_text() as a chain
// (geometry/chain_parse.h) and makes it the chain drawn: 0. A text that is
// no chain leaves the chain as it was and returns the length of the sentence
// that says why, naming the step, at quorvane_chain_said(): the snapshot
// tool's --chain says the same of the same text.
[[gnu::used]] std::int32_t quorvane_set_chain(std::int32_t length)
{
    if (!Within(length, kTextCapacity + 1)) {
        Said() = "a chain's text is at most " + std::to_string(kTextCapacity) + " bytes";
        return static_cast<std::int32_t>(Said().size());
    }
    CChainText read = ParseChain(std::string_view(g_text, static_cast<std::size_t>(length)));
    if (!read.refusal.empty()) {
        Said() = std::move(read.refusal);
        return static_cast<std::int32_t>(Said().size());
    }
    Current() = CurrentChain::Of(read.chain);
    return 0;
}
[[gnu::used]] const char* quorvane_chain_said() { return Said().data(); }

[[gnu::used]] std::int32_t quorvane_chain_step_count() { return Current().chain.count; }
// The copies the picture draws, one for each distinct transform; and the
// distinct orders of the steps (each permutation once, none that only swaps
// equal steps), in the order CChainOrders lists them, the one as written
// first.
[[gnu::used]] std::int32_t quorvane_chain_copy_count() { return Current().copies.count; }
[[gnu::used]] std::int32_t quorvane_chain_order_count() { return Current().orders.count; }
// The copy that draws order `order` (the first order of each copy is the one
// it is drawn by), or -1 for no such order.
[[gnu::used]] std::int32_t quorvane_chain_order_copy(std::int32_t order)
{
    return Within(order, Current().orders.count) ? Current().orders.group[static_cast<std::size_t>(order)] : -1;
}
// The step (its place in the text, from 0) that order `order` writes at
// `place`, the rightmost place applied first; -1 for none.
[[gnu::used]] std::int32_t quorvane_chain_order_step(std::int32_t order, std::int32_t place)
{
    if (!Within(order, Current().orders.count) || !Within(place, Current().chain.count))
        return -1;
    return OrderAt(order)[static_cast<std::size_t>(place)];
}
// A copy's colours as the picture's bytes hold them (Rgba): its outline's
// and its steps in between's; 0 for no such copy.
[[gnu::used]] std::uint32_t quorvane_chain_copy_rgba(std::int32_t copy)
{
    return Within(copy, Current().copies.count) ? Rgba(CopyAt(copy).colors.line) : 0U;
}
[[gnu::used]] std::uint32_t quorvane_chain_copy_dim_rgba(std::int32_t copy)
{
    return Within(copy, Current().copies.count) ? Rgba(CopyAt(copy).colors.dim) : 0U;
}

// Step `step`'s matrix at `degrees` (the animated angle) and that of order
// `order`, the product of its steps' (CChain::Product): six floats, xx, xy,
// tx, yx, yy, ty, mapping (x, y) to (xx x + xy y + tx, yx x + yy y + ty)
// about the picture's centre with y down. Null for no such step or order.
[[gnu::used]] const float* quorvane_chain_step_matrix(std::int32_t step, float degrees)
{
    if (!Within(step, Current().chain.count))
        return nullptr;
    return Matrix(Current().chain.steps[static_cast<std::size_t>(step)].Matrix(CScene::Radians(degrees)));
}
[[gnu::used]] const float* quorvane_chain_order_matrix(std::int32_t order, float degrees)
{
    if (!Within(order, Current().orders.count))
        return nullptr;
    return Matrix(Current().chain.Product(OrderAt(order), CScene::Radians(degrees)));
}

// Where copy `copy` puts the model's origin at `degrees`, as its outline is
// drawn (x, y from the picture's centre, y down), for its label: two floats,
// or null for no such copy.
[[gnu::used]] const float* quorvane_chain_copy_place(std::int32_t copy, float degrees)
{
    if (!Within(copy, Current().copies.count))
        return nullptr;
    const CVec2 place = Current().chain.Map(CopyAt(copy).order, CVec2(), CScene::Radians(degrees));
    g_place[0] = place.x;
    g_place[1] = place.y;
    return g_place;
}

// The chain's picture at `degrees`: the model, and each copy in its colour,
// with the extras `options` asks for, as quorvane_draw_picture's bits say;
// the steps in between those of copy `halfWayCopy` alone, or of every copy
// for -1. The snapshot tool's --chain draws the same (explorer/picture.h).
// As r, g, b, a bytes where quorvane_draw_picture puts them; null for a copy
// out of range.
[[gnu::used]] const std::uint8_t* quorvane_draw_chain(float degrees, std::uint32_t options, std::int32_t halfWayCopy)
{
    if (!Within(halfWayCopy, Current().copies.count) && halfWayCopy != -1)
        return nullptr;
    CExplorerPicture picture = PictureWith(degrees, options);
    picture.chain = Current().chain;
    if (halfWayCopy != -1)
        picture.halfWayCopy = halfWayCopy;
    picture.Draw(Frame().Canvas());
    return FrameRgba();
}

}  // extern "C"
