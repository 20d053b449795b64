/*
 * Turns a list of triangles into the bytes of a single Detour tile, or into an Error that names
 * the failing step. After the input checks, the triangles are drawn into a voxel grid, filtered,
 * shrunk by the agent's radius, cut into regions, traced as contours and turned into polygons,
 * which Detour then packs. The steps read one another's results, so their order is fixed. Smart
 * pointers own the Recast objects, so an early return releases them, and one log context collects
 * the error text for the whole build.
 */
#include "engine/nav/nav_mesh_builder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace Engine {

static_assert(sizeof(Vector3) == 3 * sizeof(float), "Recast reads vertices as packed float triples");

// Corners are not shared between triangles. The vertex count is read before the insertion: with 6
// vertices present, the new triangle gets indices 6, 7 and 8.
void NavMeshGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
  const int first = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  triangles.insert(triangles.end(), {first, first + 1, first + 2});
}

namespace {

/// Keeps Recast's last error line, so that a failed build can say why.
class BuildContext : public rcContext {
 public:
  // Passing true switches logging on; with it off, rcContext would not call doLog.
  BuildContext() : rcContext(true) {}
  std::string lastError;

 protected:
  // A later error replaces an earlier one; warnings and progress messages are dropped.
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_ERROR) lastError.assign(message, static_cast<size_t>(length));
  }
};

template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Every walkable polygon carries this flag; Detour's default query filter skips polygons without one.
constexpr unsigned short kWalkableFlag = 1;

// The reason is appended only when Recast logged one; a failed allocation of the object itself
// leaves lastError empty.
Error Failed(const BuildContext& context, const char* step) {
  return Error{std::string("navigation mesh build failed at ") + step +
               (context.lastError.empty() ? "" : ": " + context.lastError)};
}

}  // namespace

Expected<NavMeshData> BuildNavMeshData(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
  const int vertexCount = static_cast<int>(geometry.vertices.size());
  const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
  if (triangleCount == 0 || geometry.triangles.size() % 3 != 0)
    return Error{"navigation mesh build: no walkable geometry (" + std::to_string(geometry.triangles.size()) +
                 " triangle indices)"};
  // As there is at least one triangle, passing this loop also proves that there is a vertex, which
  // front() below relies on.
  for (int index : geometry.triangles)
    if (index < 0 || index >= vertexCount)
      return Error{"navigation mesh build: triangle index " + std::to_string(index) + " is out of range (" +
                   std::to_string(vertexCount) + " vertices)"};
  // The negated comparisons also reject NaN, which a plain `<= 0` would let through. The cell
  // sizes are divisors below.
  if (!(settings.cellSize > 0) || !(settings.cellHeight > 0) || !(settings.agentHeight > 0) ||
      settings.agentRadius < 0 || settings.agentMaxClimb < 0)
    return Error{"navigation mesh build: cell sizes and agent height must be positive, radius and climb not negative"};

  const float* vertices = &geometry.vertices.front().x;
  const int* triangles = geometry.triangles.data();

  rcConfig config{};
  config.cs = settings.cellSize;
  config.ch = settings.cellHeight;
  config.walkableSlopeAngle = settings.agentMaxSlope;
  // Lengths become whole cells, rounded to the strict side: height and radius up, climb down. With
  // the defaults, 2.0 / 0.1 gives 20 cells of headroom, 0.4 / 0.1 gives 4 of climb, and 0.5 / 0.2
  // = 2.5 becomes 3 cells, so 0.6 m is kept clear.
  config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
  // Recast's sample values, in cells: long edges split at 12 m, outlines kept within 1.3 cells,
  // islands under 8 x 8 cells dropped, regions under 20 x 20 cells merged into neighbours.
  config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
  config.maxSimplificationError = 1.3f;
  config.minRegionArea = 8 * 8;
  config.mergeRegionArea = 20 * 20;
  // Detour refuses polygons with more corners than this.
  config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  config.detailSampleDist = config.cs * 6;
  config.detailSampleMaxError = config.ch;
  rcCalcBounds(vertices, vertexCount, config.bmin, config.bmax);
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
  // Recast's polygon mesh stores vertices as 16-bit cell coordinates. At 0.2 m a cell, 65535 cells
  // are 13107 m a side.
  if (config.width > 0xffff || config.height > 0xffff)
    return Error{"navigation mesh build: the geometry is " + std::to_string(config.width) + " x " +
                 std::to_string(config.height) + " cells, more than one mesh holds; use larger cells"};

  BuildContext context;
  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                                     config.ch))
    return Failed(context, "the heightfield");
  // Triangles start as unwalkable and marking raises only those flat enough. The rest are
  // rasterised too, which is how walls and steep slopes block.
  std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
  rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices, vertexCount, triangles, triangleCount,
                          areas.data());
  if (!rcRasterizeTriangles(&context, vertices, vertexCount, triangles, areas.data(), triangleCount, *solid,
                            config.walkableClimb))
    return Failed(context, "rasterisation");
  // These filters edit the spans of the solid heightfield, so they come before the compact one is
  // made from it. The first can make a low obstacle walkable; the other two then take away ledges
  // and places without headroom.
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

  CompactHeightfield compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact))
    return Failed(context, "the compact heightfield");
  // Later steps read the compact heightfield only; freeing the solid one here lowers the peak
  // memory.
  solid.reset();
  // Shrinking the area before regions are cut lets an agent's centre follow the finished mesh's
  // edge without its body touching the wall.
  if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact)) return Failed(context, "erosion");
  if (!rcBuildDistanceField(&context, *compact)) return Failed(context, "the distance field");
  if (!rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea))
    return Failed(context, "regions");

  ContourSet contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours))
    return Failed(context, "contours");
  PolyMesh polygons(rcAllocPolyMesh());
  if (!polygons || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons))
    return Failed(context, "polygons");
  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist,
                                        config.detailSampleMaxError, *detail))
    return Failed(context, "the detail mesh");
  // Caught before Detour, whose refusal carries no reason.
  if (polygons->npolys == 0)
    return Error{"navigation mesh build: no walkable area (surfaces too steep, too small or without headroom)"};

  // Recast allocates the flags but leaves filling them to the caller.
  for (int i = 0; i < polygons->npolys; ++i)
    polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

  // The parameters borrow pointers into `polygons` and `detail`, so both must live until
  // dtCreateNavMeshData returns.
  dtNavMeshCreateParams params{};
  params.verts = polygons->verts;
  params.vertCount = polygons->nverts;
  params.polys = polygons->polys;
  params.polyAreas = polygons->areas;
  params.polyFlags = polygons->flags;
  params.polyCount = polygons->npolys;
  params.nvp = polygons->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Detour takes these three in metres, unlike the cell counts in rcConfig.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  rcVcopy(params.bmin, polygons->bmin);
  rcVcopy(params.bmax, polygons->bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size))
    return Error{"navigation mesh build: Detour refused the polygons (" + std::to_string(polygons->nverts) +
                 " vertices; at most 65535)"};
  // The bytes are copied so that the result is an ordinary vector; Detour's own buffer has to go
  // back through dtFree.
  NavMeshData result{std::vector<unsigned char>(data, data + size)};
  dtFree(data);
  return result;
}

}  // namespace Engine
