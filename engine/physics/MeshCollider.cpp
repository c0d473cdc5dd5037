#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletCollisionCommon.h>

#include <limits>

#include "engine/physics/BulletMath.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Bullet rounds hulls by their margin; keep that rounding small.
constexpr float kHullMargin = 0.01f;

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float denom = glm::dot(ab, ab);
    const float t = denom > 0.0f ? glm::clamp(glm::dot(p - a, ab) / denom, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

}  // namespace

MeshCollider::MeshCollider() = default;

MeshCollider::MeshCollider(const MeshCollider& other)
    : Collider(other), mesh_(other.mesh_), convex_(other.convex_) {}

MeshCollider::~MeshCollider() {
    // The built shape reads the arrays below.
    LeaveWorld();
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    MarkShapeDirty();
}

void MeshCollider::SetConvex(bool value) {
    convex_ = value;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) {
    faces_.clear();
    triangles_.reset();
    edgeInfo_.reset();
    vertices_.clear();
    indices_.clear();
    if (!mesh_ || mesh_->vertexCount() == 0) return nullptr;
    for (const Vector3& v : mesh_->vertices()) vertices_.push_back(v * scale);

    if (convex_) {
        auto hull = std::make_unique<btConvexHullShape>(
            &vertices_[0].x, static_cast<int>(vertices_.size()), sizeof(Vector3));
        hull->setMargin(kHullMargin);
        if (hull->initializePolyhedralFeatures()) {
            const btConvexPolyhedron& poly = *hull->getConvexPolyhedron();
            for (int f = 0; f < poly.m_faces.size(); ++f) {
                const btFace& face = poly.m_faces[f];
                Face out;
                out.normal = Vector3(face.m_plane[0], face.m_plane[1], face.m_plane[2]);
                out.offset = -face.m_plane[3];
                for (int k = 0; k < face.m_indices.size(); ++k)
                    out.corners.push_back(FromBullet(poly.m_vertices[face.m_indices[k]]));
                faces_.push_back(std::move(out));
            }
        }
        return hull;
    }

    indices_ = mesh_->triangles();
    if (indices_.size() < 3) return nullptr;
    triangles_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), indices_.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(vertices_.size()), &vertices_[0].x, static_cast<int>(sizeof(Vector3)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
    edgeInfo_ = std::make_unique<btTriangleInfoMap>();
    btGenerateInternalEdgeInfo(shape.get(), edgeInfo_.get());
    return shape;
}

bool MeshCollider::ContainsShapePoint(const Vector3& p) const {
    if (!convex_) return false;
    if (faces_.empty()) return Collider::ContainsShapePoint(p);
    for (const Face& f : faces_)
        if (glm::dot(f.normal, p) > f.offset + 1e-5f) return false;
    return true;
}

Vector3 MeshCollider::ClosestShapePoint(const Vector3& p) const {
    if (faces_.empty()) return Collider::ClosestShapePoint(p);
    if (ContainsShapePoint(p)) return p;
    Vector3 best = p;
    float bestDistance = std::numeric_limits<float>::max();
    auto consider = [&](const Vector3& q) {
        const float d = glm::dot(q - p, q - p);
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    };
    for (const Face& f : faces_) {
        const std::size_t n = f.corners.size();
        if (n < 3) continue;
        const Vector3 onPlane = p - f.normal * (glm::dot(f.normal, p) - f.offset);
        bool anyPositive = false, anyNegative = false;
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3& a = f.corners[i];
            const Vector3& b = f.corners[(i + 1) % n];
            const float side = glm::dot(glm::cross(b - a, onPlane - a), f.normal);
            anyPositive |= side > 1e-7f;
            anyNegative |= side < -1e-7f;
        }
        if (!(anyPositive && anyNegative)) {
            consider(onPlane);
            continue;
        }
        for (std::size_t i = 0; i < n; ++i)
            consider(ClosestOnSegment(p, f.corners[i], f.corners[(i + 1) % n]));
    }
    return best;
}

}  // namespace engine
