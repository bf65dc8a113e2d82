/*
 * Draws shaded boxes in an isometric view. Project maps a 3D point to the canvas, the face methods
 * join projected corners into polygons, and Block layers them. Nothing sorts by depth, so where
 * blocks overlap the one drawn last wins, and callers must draw from back to front.
 */
#include "IsoView.h"

#include "Styles.h"

BlockColors BlockColors::Lit(Color base) { return {base.Lighter(0.22f), base, base.Darker(0.25f)}; }

IsoView::IsoView(Vec2 origin, float unit) : origin_(origin), unit_(unit) {}

Vec2 IsoView::Project(float x, float y, float z) const {
    // x runs right and down, y left and down, z straight up. With unit 10, one step in x moves
    // (8.66, 5) and one step in z moves (0, -10).
    return origin_ + Vec2{(x - y) * 0.866f, (x + y) * 0.5f - z} * unit_;
}

Shape IsoView::TopFace(float x, float y, float z, float w, float d) const {
    return shapes::Polygon({Project(x, y, z), Project(x + w, y, z), Project(x + w, y + d, z), Project(x, y + d, z)});
}

Shape IsoView::LeftFace(float x, float y, float z, float w, float d, float h) const {
    return shapes::Polygon(
        {Project(x, y + d, z + h), Project(x + w, y + d, z + h), Project(x + w, y + d, z), Project(x, y + d, z)});
}

Shape IsoView::RightFace(float x, float y, float z, float w, float d, float h) const {
    return shapes::Polygon(
        {Project(x + w, y, z + h), Project(x + w, y + d, z + h), Project(x + w, y + d, z), Project(x + w, y, z)});
}

Shape IsoView::Silhouette(float x, float y, float z, float w, float d, float h) const {
    return shapes::Polygon({Project(x, y, z + h), Project(x + w, y, z + h), Project(x + w, y, z),
                            Project(x + w, y + d, z), Project(x, y + d, z), Project(x, y + d, z + h)});
}

void IsoView::Block(Canvas& canvas, float x, float y, float z, float w, float d, float h, const BlockColors& c,
                    float outline) const {
    // Goes first so that only the grown rim stays visible around the block; an outline of 0 skips
    // it.
    if (outline > 0.f) canvas.Fill(Silhouette(x, y, z, w, d, h).Grown(outline), style::OutlineOf(c.left));
    // The silhouette under the faces hides the seams between them.
    canvas.Fill(Silhouette(x, y, z, w, d, h), c.right);
    canvas.Fill(LeftFace(x, y, z, w, d, h), c.left);
    canvas.Fill(RightFace(x, y, z, w, d, h), c.right);
    canvas.Fill(TopFace(x, y, z + h, w, d), c.top);
}
