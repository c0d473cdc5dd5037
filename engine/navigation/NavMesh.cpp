#include "engine/navigation/NavMesh.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshDetour.h"
#include "engine/navigation/NavMeshWalkable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace engine {

namespace {

constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxNodes = 4096;
// More tiles than this and the tiles grow: Detour's 32-bit polygon ids share their bits between
// the tile and the polygon within it.
constexpr int kMaxTiles = 4096;

// What a build was made from; a differing one means the walkable statics changed.
struct InputKey {
    Collider* collider;
    std::uint64_t poseVersion;
    std::uint64_t shape;
    bool walkable;
    bool operator==(const InputKey&) const = default;
};

struct Geometry {
    std::vector<float> verts;
    std::vector<int> tris;
    // Per triangle: walkable when its slope allows, else an obstacle.
    std::vector<unsigned char> areas;
    int VertexCount() const { return static_cast<int>(verts.size() / 3); }
    int TriangleCount() const { return static_cast<int>(tris.size() / 3); }
    void Add(const Vector3& v) { verts.insert(verts.end(), {v.x, v.y, v.z}); }
};

struct State {
    NavMeshBuildSettings settings;
    std::vector<NavMeshWalkable*> walkables;
    std::vector<InputKey> builtFrom;
    bool dirty = true;
    long long checkedFrame = -1;
    std::uint64_t version = 0;
    int tiles = 0;
    int polygons = 0;
    NavMeshDetour detour;

    ~State() { Free(); }
    void Free() {
        dtFreeNavMeshQuery(detour.query);
        dtFreeNavMesh(detour.mesh);
        detour.query = nullptr;
        detour.mesh = nullptr;
        tiles = polygons = 0;
    }
};

State& S() {
    static State state;
    return state;
}

// The static solid colliders the markers hold, in marker order then hierarchy order; each once,
// with the first marker that holds it.
std::vector<std::pair<Collider*, bool>> MarkedColliders() {
    std::vector<std::pair<Collider*, bool>> out;
    for (NavMeshWalkable* marker : S().walkables) {
        for (Collider* c : marker->GetComponentsInChildren<Collider>(false)) {
            if (!c->enabled() || c->isTrigger() || c->attachedRigidbody()) continue;
            if (std::none_of(out.begin(), out.end(), [c](const auto& e) { return e.first == c; }))
                out.emplace_back(c, marker->walkable);
        }
    }
    return out;
}

std::uint64_t ShapeKey(const Collider& c) {
    auto bits = [](float f) {
        std::uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return static_cast<std::uint64_t>(u);
    };
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        std::uint64_t k = 0;
        for (float f : {box->center().x, box->center().y, box->center().z, box->size().x,
                        box->size().y, box->size().z})
            k = k * 1000003u ^ bits(f);
        return k;
    }
    if (auto* mesh = dynamic_cast<const MeshCollider*>(&c))
        return mesh->sharedMesh() ? reinterpret_cast<std::uintptr_t>(mesh->sharedMesh().get()) ^
                                        (mesh->sharedMesh()->Revision() << 1)
                                  : 0;
    if (auto* terrain = dynamic_cast<const TerrainCollider*>(&c))
        return reinterpret_cast<std::uintptr_t>(terrain->terrainData().get());
    auto mix = [&](std::initializer_list<float> values) {
        std::uint64_t k = 0;
        for (float f : values) k = k * 1000003u ^ bits(f);
        return k;
    };
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c))
        return mix({sphere->center().x, sphere->center().y, sphere->center().z, sphere->radius()});
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c))
        return mix({capsule->center().x, capsule->center().y, capsule->center().z,
                    capsule->radius(), capsule->height(),
                    static_cast<float>(capsule->direction())});
    return 0;
}

Vector3 UnitAxis(int axis) {
    Vector3 v(0.0f);
    v[axis] = 1.0f;
    return v;
}

std::vector<InputKey> CurrentInput() {
    std::vector<InputKey> keys;
    for (auto [c, walkable] : MarkedColliders())
        keys.push_back({c, c->transform().PoseVersion(), ShapeKey(*c), walkable});
    return keys;
}

void AddMesh(Geometry& g, const Mesh& mesh, const Transform& t, const Vector3& offset,
             const Vector3& scale) {
    const int base = g.VertexCount();
    for (const Vector3& v : mesh.vertices()) g.Add(t.TransformPoint(offset + v * scale));
    for (int i : mesh.triangles()) g.tris.push_back(base + i);
}

void AddTerrain(Geometry& g, const TerrainCollider& collider) {
    const std::shared_ptr<TerrainData>& data = collider.terrainData();
    if (!data || data->heightmapRows() < 2 || data->heightmapColumns() < 2) return;
    const int rows = data->heightmapRows(), columns = data->heightmapColumns();
    const Vector3 origin = collider.transform().Position();
    const int base = g.VertexCount();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            g.Add(origin + Vector3(data->size.x * static_cast<float>(c) / (columns - 1),
                                   data->size.y * data->GetHeight(r, c),
                                   data->size.z * static_cast<float>(r) / (rows - 1)));
        }
    }
    // Wound so that Recast sees each face's normal pointing up.
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < columns; ++c) {
            const int a = base + r * columns + c, b = a + columns;
            g.tris.insert(g.tris.end(), {a, b, a + 1, b, b + 1, a + 1});
        }
    }
}

// A sphere (halfSegment 0) or a capsule along the local axis, as latitude rings round a segment
// from -halfSegment to +halfSegment, in world space. Each triangle is wound so that Recast's
// normal points away from the segment, the winding our meshes have.
void AddRoundShape(Geometry& g, const Vector3& centre, const Quaternion& rotation, int axis,
                   float radius, float halfSegment) {
    constexpr int kRings = 8;      // from pole to pole
    constexpr int kSegments = 16;  // round the axis
    const Vector3 along = rotation * UnitAxis(axis);
    const Vector3 u = rotation * UnitAxis((axis + 1) % 3);
    const Vector3 w = rotation * UnitAxis((axis + 2) % 3);
    const int base = g.VertexCount();
    // Rings from the -axis pole to the +axis pole; the equator ring is doubled to open the
    // cylinder between the two caps.
    std::vector<float> offsets;
    std::vector<float> heights;
    for (int i = 0; i <= kRings; ++i) {
        const float angle = glm::pi<float>() * (static_cast<float>(i) / kRings - 0.5f);
        const float shift = i < kRings / 2 ? -halfSegment : halfSegment;
        if (i == kRings / 2) {
            heights.push_back(-halfSegment);
            offsets.push_back(radius);
        }
        heights.push_back(radius * std::sin(angle) + shift);
        offsets.push_back(i == 0 || i == kRings ? 0.0f : radius * std::cos(angle));
    }
    const int rings = static_cast<int>(heights.size());
    for (int r = 0; r < rings; ++r) {
        for (int k = 0; k < kSegments; ++k) {
            const float a = 2.0f * glm::pi<float>() * static_cast<float>(k) / kSegments;
            g.Add(centre + along * heights[r] + (u * std::cos(a) + w * std::sin(a)) * offsets[r]);
        }
    }
    auto vertex = [&](int index) {
        const float* v = &g.verts[static_cast<std::size_t>(index) * 3];
        return Vector3(v[0], v[1], v[2]);
    };
    auto addTriangle = [&](int a, int b, int c) {
        const Vector3 va = vertex(a), vb = vertex(b), vc = vertex(c);
        if (glm::length(glm::cross(vb - va, vc - va)) == 0.0f) return;  // at a pole
        // Recast's normal is (b - a) × (c - a) taken as right-handed numbers.
        const Vector3 e0 = vb - va, e1 = vc - va;
        const Vector3 normal(e0.y * e1.z - e0.z * e1.y, e0.z * e1.x - e0.x * e1.z,
                             e0.x * e1.y - e0.y * e1.x);
        const Vector3 mid = (va + vb + vc) / 3.0f;
        const float t = std::clamp(glm::dot(mid - centre, along), -halfSegment, halfSegment);
        if (glm::dot(normal, mid - (centre + along * t)) < 0.0f) std::swap(b, c);
        g.tris.insert(g.tris.end(), {a, b, c});
    };
    for (int r = 0; r + 1 < rings; ++r) {
        for (int k = 0; k < kSegments; ++k) {
            const int a = base + r * kSegments + k;
            const int b = base + r * kSegments + (k + 1) % kSegments;
            addTriangle(a, b, a + kSegments);
            addTriangle(b, b + kSegments, a + kSegments);
        }
    }
}

void AddSphere(Geometry& g, const SphereCollider& sphere) {
    const Transform& t = sphere.transform();
    const Vector3 scale = glm::abs(t.LossyScale());
    const float radius = std::abs(sphere.radius()) * std::max({scale.x, scale.y, scale.z});
    AddRoundShape(g, t.TransformPoint(sphere.center()), t.Rotation(), 1, radius, 0.0f);
}

void AddCapsule(Geometry& g, const CapsuleCollider& capsule) {
    const Transform& t = capsule.transform();
    const Vector3 scale = glm::abs(t.LossyScale());
    const int a = capsule.direction();
    const float radius =
        std::abs(capsule.radius()) * std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
    const float height = std::max(std::abs(capsule.height()) * scale[a], 2.0f * radius);
    AddRoundShape(g, t.TransformPoint(capsule.center()), t.Rotation(), a, radius,
                  0.5f * height - radius);
}

// Our meshes wind clockwise seen from the front, which is the winding Recast reads as facing
// its normal, so triangles go over as they are.
Geometry Gather(const std::vector<InputKey>& input, float maxSlope) {
    Geometry g;
    static const std::shared_ptr<Mesh> unitBox = MeshBuilder::Box(Vector3(1.0f));
    rcContext ctx(false);
    for (const InputKey& key : input) {
        Collider* c = key.collider;
        const int firstTri = g.TriangleCount();
        if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            AddMesh(g, *unitBox, box->transform(), box->center(), box->size());
        } else if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
            if (mesh->sharedMesh())
                AddMesh(g, *mesh->sharedMesh(), mesh->transform(), {}, {1, 1, 1});
        } else if (auto* terrain = dynamic_cast<TerrainCollider*>(c)) {
            AddTerrain(g, *terrain);
        } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
            AddSphere(g, *sphere);
        } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) {
            AddCapsule(g, *capsule);
        }
        const int added = g.TriangleCount() - firstTri;
        g.areas.resize(g.tris.size() / 3, RC_NULL_AREA);
        if (key.walkable && added > 0)
            rcMarkWalkableTriangles(&ctx, maxSlope, g.verts.data(), g.VertexCount(),
                                    &g.tris[static_cast<std::size_t>(firstTri) * 3], added,
                                    &g.areas[static_cast<std::size_t>(firstTri)]);
    }
    return g;
}

struct TileBuild {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~TileBuild() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// One tile's Detour data (owned by the caller, freed with dtFree), or none when the tile holds
// no walkable polygon.
unsigned char* BuildTile(rcContext& ctx, const Geometry& g, const std::vector<int>& tileTris,
                         const rcConfig& base, int tx, int tz, const float* origin, float tileWorld,
                         int& dataSize, int& polygons) {
    rcConfig cfg = base;
    cfg.bmin[0] = origin[0] + tx * tileWorld - cfg.borderSize * cfg.cs;
    cfg.bmin[2] = origin[2] + tz * tileWorld - cfg.borderSize * cfg.cs;
    cfg.bmax[0] = origin[0] + (tx + 1) * tileWorld + cfg.borderSize * cfg.cs;
    cfg.bmax[2] = origin[2] + (tz + 1) * tileWorld + cfg.borderSize * cfg.cs;

    TileBuild b;
    b.solid = rcAllocHeightfield();
    if (!b.solid || !rcCreateHeightfield(&ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                         cfg.cs, cfg.ch))
        return nullptr;
    std::vector<int> tris;
    tris.reserve(tileTris.size() * 3);
    for (int t : tileTris) tris.insert(tris.end(), &g.tris[t * 3], &g.tris[t * 3] + 3);
    const int nt = static_cast<int>(tileTris.size());
    std::vector<unsigned char> areas;
    areas.reserve(tileTris.size());
    for (int t : tileTris) areas.push_back(g.areas[static_cast<std::size_t>(t)]);
    if (!rcRasterizeTriangles(&ctx, g.verts.data(), g.VertexCount(), tris.data(), areas.data(), nt,
                              *b.solid, cfg.walkableClimb))
        return nullptr;
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.solid);

    b.chf = rcAllocCompactHeightfield();
    if (!b.chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.chf))
        return nullptr;
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.chf)) return nullptr;
    if (!rcBuildDistanceField(&ctx, *b.chf)) return nullptr;
    if (!rcBuildRegions(&ctx, *b.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return nullptr;
    b.cset = rcAllocContourSet();
    if (!b.cset ||
        !rcBuildContours(&ctx, *b.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.cset))
        return nullptr;
    if (b.cset->nconts == 0) return nullptr;
    b.pmesh = rcAllocPolyMesh();
    if (!b.pmesh || !rcBuildPolyMesh(&ctx, *b.cset, cfg.maxVertsPerPoly, *b.pmesh)) return nullptr;
    b.dmesh = rcAllocPolyMeshDetail();
    if (!b.dmesh || !rcBuildPolyMeshDetail(&ctx, *b.pmesh, *b.chf, cfg.detailSampleDist,
                                           cfg.detailSampleMaxError, *b.dmesh))
        return nullptr;
    if (b.pmesh->npolys == 0) return nullptr;
    for (int i = 0; i < b.pmesh->npolys; ++i)
        b.pmesh->flags[i] = b.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    const NavMeshBuildSettings& s = S().settings;
    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof params);
    params.verts = b.pmesh->verts;
    params.vertCount = b.pmesh->nverts;
    params.polys = b.pmesh->polys;
    params.polyAreas = b.pmesh->areas;
    params.polyFlags = b.pmesh->flags;
    params.polyCount = b.pmesh->npolys;
    params.nvp = b.pmesh->nvp;
    params.detailMeshes = b.dmesh->meshes;
    params.detailVerts = b.dmesh->verts;
    params.detailVertsCount = b.dmesh->nverts;
    params.detailTris = b.dmesh->tris;
    params.detailTriCount = b.dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    rcVcopy(params.bmin, b.pmesh->bmin);
    rcVcopy(params.bmax, b.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return nullptr;
    polygons = b.pmesh->npolys;
    return data;
}

int Log2Ceil(int v) {
    int bits = 0;
    while ((1 << bits) < v) ++bits;
    return bits;
}

}  // namespace

NavMeshBuildSettings& NavMesh::Settings() {
    return S().settings;
}

bool NavMesh::Build() {
    State& st = S();
    st.Free();
    st.builtFrom = CurrentInput();
    st.dirty = false;
    st.checkedFrame = Time::FrameCount();
    ++st.version;

    const NavMeshBuildSettings& s = st.settings;
    const Geometry g = Gather(st.builtFrom, std::clamp(s.agentMaxSlope, 0.0f, 89.0f));
    if (g.TriangleCount() == 0) return false;

    float bmin[3], bmax[3];
    rcCalcBounds(g.verts.data(), g.VertexCount(), bmin, bmax);

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof cfg);
    cfg.cs = std::max(s.cellSize, 0.01f);
    cfg.ch = std::max(s.cellHeight, 0.01f);
    cfg.walkableSlopeAngle = std::clamp(s.agentMaxSlope, 0.0f, 89.0f);
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    cfg.borderSize = cfg.walkableRadius + 3;

    // The whole world's extent in tiles; a world too wide for the id bits gets larger tiles.
    int tileSize = std::max(s.tileSize, 16);
    int tw = 0, th = 0;
    for (;;) {
        const float tileWorld = static_cast<float>(tileSize) * cfg.cs;
        tw = std::max(1, static_cast<int>(std::ceil((bmax[0] - bmin[0]) / tileWorld)));
        th = std::max(1, static_cast<int>(std::ceil((bmax[2] - bmin[2]) / tileWorld)));
        if (tw * th <= kMaxTiles) break;
        tileSize *= 2;
    }
    const float tileWorld = static_cast<float>(tileSize) * cfg.cs;
    cfg.tileSize = tileSize;
    cfg.width = cfg.height = tileSize + cfg.borderSize * 2;
    cfg.bmin[1] = bmin[1];
    cfg.bmax[1] = bmax[1];

    // Each triangle goes to every tile its box reaches, borders included.
    std::vector<std::vector<int>> tileTris(static_cast<std::size_t>(tw * th));
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    for (int t = 0; t < g.TriangleCount(); ++t) {
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const float* v = &g.verts[static_cast<std::size_t>(g.tris[t * 3 + k]) * 3];
            lo[0] = std::min(lo[0], v[0]);
            hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]);
            hi[1] = std::max(hi[1], v[2]);
        }
        const int x0 =
            std::max(0, static_cast<int>(std::floor((lo[0] - border - bmin[0]) / tileWorld)));
        const int x1 =
            std::min(tw - 1, static_cast<int>(std::floor((hi[0] + border - bmin[0]) / tileWorld)));
        const int z0 =
            std::max(0, static_cast<int>(std::floor((lo[1] - border - bmin[2]) / tileWorld)));
        const int z1 =
            std::min(th - 1, static_cast<int>(std::floor((hi[1] + border - bmin[2]) / tileWorld)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                tileTris[static_cast<std::size_t>(z * tw + x)].push_back(t);
    }

    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof params);
    rcVcopy(params.orig, bmin);
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    const int tileBits = std::min(Log2Ceil(tw * th), 14);
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        Log::Error("The navigation mesh could not be set up.");
        return false;
    }

    rcContext ctx(false);
    for (int z = 0; z < th; ++z) {
        for (int x = 0; x < tw; ++x) {
            const std::vector<int>& list = tileTris[static_cast<std::size_t>(z * tw + x)];
            if (list.empty()) continue;
            int size = 0, polys = 0;
            unsigned char* data = BuildTile(ctx, g, list, cfg, x, z, bmin, tileWorld, size, polys);
            if (!data) continue;
            if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(data);
                continue;
            }
            ++st.tiles;
            st.polygons += polys;
        }
    }
    st.detour.mesh = mesh;
    st.detour.query = dtAllocNavMeshQuery();
    if (!st.detour.query || dtStatusFailed(st.detour.query->init(mesh, kMaxNodes))) {
        st.Free();
        Log::Error("The navigation mesh could not be searched.");
        return false;
    }
    st.detour.filter.setIncludeFlags(kWalkFlag);
    st.detour.filter.setExcludeFlags(0);
    return st.tiles > 0;
}

void NavMesh::EnsureCurrent() {
    State& st = S();
    const long long frame = Time::FrameCount();
    if (!st.dirty && st.checkedFrame == frame) return;
    st.checkedFrame = frame;
    if (st.dirty || CurrentInput() != st.builtFrom) Build();
}

std::uint64_t NavMesh::Version() {
    return S().version;
}

bool NavMesh::HasMesh() {
    return S().detour.query && S().tiles > 0;
}

int NavMesh::TileCount() {
    return S().tiles;
}

int NavMesh::PolygonCount() {
    return S().polygons;
}

NavMeshDetour* NavMesh::Detour() {
    EnsureCurrent();
    return HasMesh() ? &S().detour : nullptr;
}

bool NavMesh::SamplePosition(const Vector3& position, const Vector3& halfExtents, Vector3& onMesh) {
    NavMeshDetour* d = Detour();
    return d && d->Nearest(position, halfExtents, onMesh) != 0;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
    path.Clear();
    NavMeshDetour* d = Detour();
    if (!d) return false;
    const Vector3 extents(4.0f, 4.0f, 4.0f);
    Vector3 start, end;
    const dtPolyRef startRef = d->Nearest(from, extents, start);
    const dtPolyRef endRef = d->Nearest(to, extents, end);
    if (!startRef || !endRef) return false;
    constexpr int kMaxPolys = 512;
    dtPolyRef polys[kMaxPolys];
    int count = 0;
    d->query->findPath(startRef, endRef, &start.x, &end.x, &d->filter, polys, &count, kMaxPolys);
    if (count == 0) return false;
    bool complete = polys[count - 1] == endRef;
    if (!complete) d->query->closestPointOnPoly(polys[count - 1], &to.x, &end.x, nullptr);
    constexpr int kMaxCorners = 256;
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    d->query->findStraightPath(&start.x, &end.x, polys, count, corners, nullptr, nullptr,
                               &cornerCount, kMaxCorners);
    for (int i = 0; i < cornerCount; ++i)
        path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

void NavMesh::Reset() {
    State& st = S();
    st.Free();
    st.settings = {};
    st.walkables.clear();
    st.builtFrom.clear();
    st.dirty = true;
    st.checkedFrame = -1;
    ++st.version;
}

void NavMesh::AddWalkable(NavMeshWalkable& walkable) {
    State& st = S();
    if (std::find(st.walkables.begin(), st.walkables.end(), &walkable) == st.walkables.end())
        st.walkables.push_back(&walkable);
    st.dirty = true;
}

void NavMesh::RemoveWalkable(NavMeshWalkable& walkable) {
    State& st = S();
    std::erase(st.walkables, &walkable);
    st.dirty = true;
}

}  // namespace engine
