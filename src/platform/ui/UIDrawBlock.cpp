/*
 * Collects one widget's quads as vertices plus runs of equal texture, then copies them into a
 * frame's draw list. AppendTo adds vertices, indices and commands; CopyVerticesInto replaces only
 * vertices, so the indices and commands already in the list stay valid.
 */
#include "platform/ui/UIDrawBlock.h"

#include <algorithm>
#include <cstring>

void UIDrawBlock::Clear() {
    vertices_.clear();
    runs_.clear();
}

void UIDrawBlock::AddQuad(const UIVertex (&corners)[4], const Texture* texture) {
    vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
    // Only the last run can grow, because merging with an earlier one would change the drawing
    // order.
    if (!runs_.empty() && runs_.back().texture == texture) {
        ++runs_.back().quads;
    } else {
        runs_.push_back({texture, 1});
    }
}

// Vertices are plain floats without padding, so bytes compare as values do
// (apart from signed zeros and NaNs, which only cost a needless copy).
bool UIDrawBlock::SameVertices(const UIDrawBlock& other) const {
    static_assert(sizeof(UIVertex) == 8 * sizeof(float));
    return vertices_.size() == other.vertices_.size() &&
           (vertices_.empty() ||
            std::memcmp(vertices_.data(), other.vertices_.data(), vertices_.size() * sizeof(UIVertex)) == 0);
}

void UIDrawBlock::AppendTo(UIDrawList& list, const Rect& clip) const {
    // Counts on through all the runs, four vertices a quad: a quad at base 8 gets indices 8, 9,
    // 10, 8, 10, 11.
    auto base = static_cast<uint32_t>(list.vertices.size());
    list.vertices.insert(list.vertices.end(), vertices_.begin(), vertices_.end());
    for (const Run& run : runs_) {
        const auto first = static_cast<uint32_t>(list.indices.size());
        for (uint32_t q = 0; q < run.quads; ++q, base += 4) {
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + i);
        }
        const uint32_t count = run.quads * 6;
        if (!list.commands.empty()) {
            UIDrawCommand& last = list.commands.back();
            // Indices must also follow on directly, since a command draws one unbroken range.
            if (last.texture == run.texture && last.clip == clip && last.firstIndex + last.indexCount == first) {
                last.indexCount += count;
                continue;
            }
        }
        list.commands.push_back({run.texture, clip, first, count});
    }
}

void UIDrawBlock::CopyVerticesInto(UIDrawList& list, uint32_t firstVertex) const {
    // The list must already hold this many vertices from firstVertex on; nothing is resized here.
    std::copy(vertices_.begin(), vertices_.end(), list.vertices.begin() + firstVertex);
}
