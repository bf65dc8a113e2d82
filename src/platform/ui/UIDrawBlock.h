// One widget's share of the frame's draw list, kept between frames: its
// quads in screen pixels and the textures they use in order. The interface
// system refills a block only when what the widget draws changed, and
// copies unchanged blocks into the frame's list as they are.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Geometry.h"
#include "platform/render/RenderFrame.h"

class Texture;

class UIDrawBlock {
public:
    // Consecutive quads that share a texture.
    struct Run {
        const Texture* texture = nullptr;
        uint32_t quads = 0;
        bool operator==(const Run&) const = default;
    };

    void Clear();
    void AddQuad(const UIVertex (&corners)[4], const Texture* texture);

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<Run>& runs() const { return runs_; }
    bool empty() const { return vertices_.empty(); }
    // Same textures in the same order with the same quad counts: the block
    // fits the place its last copy took in a draw list.
    bool SameShape(const UIDrawBlock& other) const { return runs_ == other.runs_; }
    bool SameVertices(const UIDrawBlock& other) const;

    // Appends the quads, joining the list's last command when texture and
    // clip agree, as if each quad had been added on its own.
    void AppendTo(UIDrawList& list, const Rect& clip) const;
    // Overwrites the vertices of an earlier copy of a block of the same shape.
    void CopyVerticesInto(UIDrawList& list, uint32_t firstVertex) const;

private:
    std::vector<UIVertex> vertices_;
    std::vector<Run> runs_;
};
