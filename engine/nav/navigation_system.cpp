/*
 * Owns the Detour mesh, query and crowd, and moves the agents on them once a frame. Calls that
 * need a current mesh go through BringUpToDate, which rebuilds after a change and places waiting
 * agents; the path queries only read the crowd. An agent's crowdIndex_ is its slot in the present
 * crowd, so it is set to -1 before that crowd is freed, and an index of 0 or more implies that
 * detour_ exists. Step sends each placed agent's parameters in, updates the crowd, then copies
 * positions and velocities back to agents and transforms.
 */
#include "engine/nav/navigation_system.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/guarded_call.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source.h"

namespace Engine {

namespace {

// Half extents (metres) of the box searched for the nearest mesh point: agents must stand within
// 2 m of the mesh to be placed on it; destinations may lie up to 5 m off it.
constexpr float kPlacementExtents[3] = {2, 2, 2};
constexpr float kDestinationExtents[3] = {5, 5, 5};
// Detour's steering slows agents down exponentially near the end of a path; within this many
// metres the agent is set on the end, so that a stopping distance of 0 is reached in finite time.
constexpr float kArrivalTolerance = 0.01f;
// The first point found is the agent's own position, so Corners gives at most 255 corners.
constexpr int kMaxCorners = 256;
constexpr int kSearchNodes = 2048;
constexpr int kInitialCrowdCapacity = 16;
// Detour crowd's highest-quality obstacle avoidance settings (adaptive sampling, 3 rings).
constexpr unsigned char kAvoidanceQuality = 3;

Vector3 FromFloats(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

struct NavigationSystem::Detour {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  // The capacity and largest radius the crowd was initialised with; Place compares against them to
  // tell when it needs a new crowd.
  int capacity = 0;
  float maxRadius = 0;
  dtQueryFilter filter;

  Detour() = default;
  Detour(const Detour&) = delete;
  Detour& operator=(const Detour&) = delete;
  ~Detour() {
    // The crowd and the query point into the mesh, so the mesh goes last. The free functions
    // accept null, which lets Rebuild drop a half-made Detour on an early return.
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
  /// The nearest walkable point within `extents` of `position`; 0 when there is none.
  dtPolyRef Nearest(Vector3 position, const float* extents, float* nearest) const {
    dtPolyRef ref = 0;
    // A search that finds no polygon still succeeds and leaves ref at 0, so callers see one result
    // for both cases. They may read `nearest` only when the result is not 0.
    if (dtStatusFailed(query->findNearestPoly(&position.x, extents, &filter, &ref, nearest))) return 0;
    return ref;
  }
};

namespace {

/// Whether the end of the path is in view and within the agent's diameter, where Detour slows the
/// agent down. Obstacle avoidance is off there: it treats the mesh's edges as walls to keep a radius
/// from, so on a mesh already shrunk by the radius it would hold agents short of ends at its edge.
bool OnFinalApproach(const dtCrowdAgent& agent) {
  // Corners come from the crowd's last update. Without any there is no last one to test, and
  // avoidance stays on.
  if (agent.ncorners == 0 || !(agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END)) return false;
  return dtVdist2D(agent.npos, &agent.cornerVerts[(agent.ncorners - 1) * 3]) < agent.params.radius * 2;
}

// Read afresh from the public fields, so a speed or acceleration changed during play takes effect
// at the next step.
dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent, bool held, bool avoid) {
  dtCrowdAgentParams params{};
  params.radius = agent.radius;
  params.height = agent.height;
  params.maxAcceleration = agent.acceleration;
  // A held agent gets no speed, and no avoidance (which would sample velocities around zero).
  params.maxSpeed = held ? 0.0f : agent.speed;
  // Both ranges grow with the agent: a radius of 0.5 m looks 6 m around for neighbours and walls,
  // and 15 m ahead to shorten the path.
  params.collisionQueryRange = agent.radius * 12;
  params.pathOptimizationRange = agent.radius * 30;
  params.separationWeight = 2;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       (!held && avoid ? DT_CROWD_OBSTACLE_AVOIDANCE : 0);
  params.obstacleAvoidanceType = kAvoidanceQuality;
  params.queryFilterType = 0;
  return params;
}

}  // namespace

NavigationSystem::NavigationSystem(World& world) : world_(world) {
  // The world outlives its services, so the hook is never called after this is gone.
  world_.AddHook(Stage::Navigation, [this] { Step(); });
}

// Defined here because the unique_ptr needs the complete Detour type to delete it.
NavigationSystem::~NavigationSystem() = default;

void NavigationSystem::SetBuildSettings(const NavMeshBuildSettings& settings) {
  settings_ = settings;
  geometryChanged_ = true;
}

NavMeshGeometry NavigationSystem::CollectGeometry() const {
  NavMeshGeometry geometry;
  for (NavMeshSource* source : world_.FindObjectsOfType<NavMeshSource>())
    GuardedCall(*source, [&] { source->CollectTriangles(geometry); });
  return geometry;
}

Status NavigationSystem::Rebuild() {
  // Cleared before the build, so one that fails is not tried again every frame but waits for the
  // next change or a direct call.
  geometryChanged_ = false;
  // These slots die with the crowd. Positions and destinations stay in the agents, and AddToCrowd
  // uses them to restore each agent.
  for (NavMeshAgent* agent : agents_) agent->crowdIndex_ = -1;
  detour_.reset();

  const NavMeshGeometry geometry = CollectGeometry();
  if (geometry.triangles.empty()) return Error{"navigation mesh: no live NavMeshSource gives any triangles"};
  auto data = BuildNavMeshData(geometry, settings_);
  if (!data) return data.error();

  auto detour = std::make_unique<Detour>();
  const int size = static_cast<int>(data.value().bytes.size());
  // DT_TILE_FREE_DATA makes the mesh free this block itself, so it has to come from dtAlloc.
  // Ownership passes only when init succeeds; until then it is freed here.
  auto* bytes = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
  std::memcpy(bytes, data.value().bytes.data(), data.value().bytes.size());
  detour->mesh = dtAllocNavMesh();
  if (!detour->mesh || dtStatusFailed(detour->mesh->init(bytes, size, DT_TILE_FREE_DATA))) {
    dtFree(bytes);
    return Error{"navigation mesh: Detour could not load the built data"};
  }
  detour->query = dtAllocNavMeshQuery();
  if (!detour->query || dtStatusFailed(detour->query->init(detour->mesh, kSearchNodes)))
    return Error{"navigation mesh: Detour could not make a query"};
  // Published only once mesh and query both work, so a non-null detour_ means both can be used.
  detour_ = std::move(detour);

  // The crowd's largest radius is fixed when it is made. With agentRadius 0.5 and three agents of
  // radius 0.3, 0.8 and 0.5, this asks for 16 places and 0.8 m.
  float maxRadius = settings_.agentRadius;
  for (const NavMeshAgent* agent : agents_) maxRadius = std::max(maxRadius, agent->radius);
  RemakeCrowd(std::max(kInitialCrowdCapacity, static_cast<int>(agents_.size())), maxRadius);
  for (NavMeshAgent* agent : agents_) AddToCrowd(*agent);
  return {};
}

bool NavigationSystem::HasNavMesh() {
  BringUpToDate();
  return detour_ != nullptr;
}

void NavigationSystem::BringUpToDate() {
  if (geometryChanged_) {
    Status built = Rebuild();
    // A world without sources simply has no mesh; sources that give no mesh are worth a line.
    if (!built && !world_.FindObjectsOfType<NavMeshSource>().empty()) Log::Error(built.error().message);
  }
  for (NavMeshAgent* agent : agents_) {
    // The order matters: an agent off the mesh is tried again on every call, and the flag tested
    // last only silences the repeated warning.
    if (agent->crowdIndex_ >= 0 || Place(*agent) || agent->warnedOffMesh_) continue;
    agent->warnedOffMesh_ = true;
    Log::Warning("NavMeshAgent on '" + agent->GetEntity().GetName() +
                     "' is not on a navigation mesh (none within 2 m); it waits until one is built there",
                 agent->GetEntity().GetName());
  }
}

// A crowd cannot grow in place, so a new one is made and the placed agents are added again. They
// get new indices, start from rest and have their paths requested anew.
void NavigationSystem::RemakeCrowd(int capacity, float maxRadius) {
  std::vector<NavMeshAgent*> placed;
  for (NavMeshAgent* agent : agents_)
    if (agent->crowdIndex_ >= 0) placed.push_back(agent), agent->crowdIndex_ = -1;
  dtFreeCrowd(detour_->crowd);
  detour_->crowd = dtAllocCrowd();
  [[maybe_unused]] const bool made = detour_->crowd && detour_->crowd->init(capacity, maxRadius, detour_->mesh);
  assert(made && "Detour crowd allocation failed");
  detour_->capacity = capacity;
  detour_->maxRadius = maxRadius;
  for (NavMeshAgent* agent : placed) AddToCrowd(*agent);
}

bool NavigationSystem::Place(NavMeshAgent& agent) {
  if (!detour_) return false;
  const int placed =
      static_cast<int>(std::count_if(agents_.begin(), agents_.end(), [](auto* a) { return a->crowdIndex_ >= 0; }));
  // With 16 of 16 places taken, the new crowd has 32. An agent that is only too wide keeps the
  // capacity and raises the radius.
  if (placed >= detour_->capacity || agent.radius > detour_->maxRadius)
    RemakeCrowd(std::max(detour_->capacity * (placed >= detour_->capacity ? 2 : 1), kInitialCrowdCapacity),
                std::max(detour_->maxRadius, agent.radius));
  return AddToCrowd(agent);
}

bool NavigationSystem::AddToCrowd(NavMeshAgent& agent) {
  float nearest[3];
  if (!detour_->Nearest(agent.position_, kPlacementExtents, nearest)) return false;
  const dtCrowdAgentParams params = ParamsOf(agent, agent.IsHeld(), true);
  const int index = detour_->crowd->addAgent(nearest, &params);
  if (index < 0) return false;
  agent.crowdIndex_ = index;
  // The agent snaps to the mesh here, but its transform is left for Step or Warp to write.
  agent.position_ = FromFloats(nearest);
  agent.velocity_ = {};
  if (agent.hasDestination_) {
    // Ask again on the new mesh; an arrived agent keeps standing (it is held) with its path.
    float target[3];
    // Polygon references belong to one mesh, so the stored point is looked up again. If no mesh
    // lies within 5 m of it any more, the destination is dropped.
    const dtPolyRef ref = detour_->Nearest(agent.destination_, kDestinationExtents, target);
    if (ref && detour_->crowd->requestMoveTarget(index, ref, target))
      agent.destination_ = FromFloats(target);
    else
      agent.hasDestination_ = agent.arrived_ = false;
  }
  return true;
}

void NavigationSystem::Hold(NavMeshAgent& agent) {
  agent.velocity_ = {};
  if (agent.crowdIndex_ < 0) return;
  dtCrowdAgent* crowdAgent = detour_->crowd->getEditableAgent(agent.crowdIndex_);
  // A top speed of 0 alone would let the crowd brake at the agent's acceleration: from 3.5 m/s at
  // 8 m/s² that takes about 0.44 s. The move target is not touched, so the path survives.
  dtVset(crowdAgent->vel, 0, 0, 0);
  dtVset(crowdAgent->nvel, 0, 0, 0);
  dtVset(crowdAgent->dvel, 0, 0, 0);
  const dtCrowdAgentParams params = ParamsOf(agent, true, false);
  detour_->crowd->updateAgentParameters(agent.crowdIndex_, &params);
}

void NavigationSystem::Register(NavMeshAgent& agent) {
  agent.system_ = this;
  agent.crowdIndex_ = -1;
  // Only the position is taken now; the agent joins the crowd at the next BringUpToDate. stopped_
  // is not reset, so an agent disabled while stopped comes back stopped.
  agent.position_ = agent.GetTransform().GetPosition();
  agent.velocity_ = {};
  agent.hasDestination_ = agent.arrived_ = agent.warnedOffMesh_ = false;
  agents_.push_back(&agent);
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
  if (agent.crowdIndex_ >= 0) detour_->crowd->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  agent.system_ = nullptr;
  agent.hasDestination_ = agent.arrived_ = false;
  agent.velocity_ = {};
  std::erase(agents_, &agent);
}

bool NavigationSystem::SetDestination(NavMeshAgent& agent, Vector3 target) {
  // Also places an agent enabled earlier in the same frame, which can then take a destination at
  // once.
  BringUpToDate();
  if (agent.crowdIndex_ < 0) return false;
  float nearest[3];
  const dtPolyRef ref = detour_->Nearest(target, kDestinationExtents, nearest);
  // The agent's fields change only after the crowd accepts the request, so a refusal keeps the old
  // destination.
  if (!ref || !detour_->crowd->requestMoveTarget(agent.crowdIndex_, ref, nearest)) return false;
  agent.destination_ = FromFloats(nearest);
  agent.hasDestination_ = true;
  agent.arrived_ = false;
  return true;
}

void NavigationSystem::ResetPath(NavMeshAgent& agent) {
  if (agent.crowdIndex_ >= 0) detour_->crowd->resetMoveTarget(agent.crowdIndex_);
  // Without a destination IsHeld is true, so later steps go on holding the agent.
  agent.hasDestination_ = agent.arrived_ = false;
  Hold(agent);
}

bool NavigationSystem::Warp(NavMeshAgent& agent, Vector3 position) {
  BringUpToDate();
  float nearest[3];
  if (!detour_ || !detour_->Nearest(position, kPlacementExtents, nearest)) return false;
  // The crowd ties an agent to the polygons it stands on, so it is removed and added again at the
  // new spot. The destination is cleared before Place, or AddToCrowd would request it again.
  if (agent.crowdIndex_ >= 0) detour_->crowd->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  agent.hasDestination_ = agent.arrived_ = false;
  agent.position_ = FromFloats(nearest);
  if (!Place(agent)) return false;
  if (agent.updatePosition) agent.GetTransform().SetPosition(agent.position_);
  return true;
}

bool NavigationSystem::HasPath(const NavMeshAgent& agent) const {
  return agent.crowdIndex_ >= 0 && agent.hasDestination_ &&
         detour_->crowd->getAgent(agent.crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavigationSystem::PathPending(const NavMeshAgent& agent) const {
  if (agent.crowdIndex_ < 0 || !agent.hasDestination_) return false;
  const unsigned char state = detour_->crowd->getAgent(agent.crowdIndex_)->targetState;
  // A failed search is in none of these states: PathPending and HasPath are then both false, and
  // RemainingDistance falls back to the straight line.
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

std::vector<Vector3> NavigationSystem::Corners(const NavMeshAgent& agent) const {
  if (!HasPath(agent)) return {};
  const dtCrowdAgent& crowdAgent = *detour_->crowd->getAgent(agent.crowdIndex_);
  const dtPathCorridor& corridor = crowdAgent.corridor;
  float points[kMaxCorners * 3];
  int count = 0;
  // Recomputed over the whole corridor, as the crowd agent keeps only its next few corners. For a
  // partial path the corridor's target is the reachable end, not destination_.
  detour_->query->findStraightPath(crowdAgent.npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
                                   points, nullptr, nullptr, &count, kMaxCorners);
  // The first point is the agent's own position; when it stands on the end that is all there is.
  std::vector<Vector3> corners;
  for (int i = count > 1 ? 1 : 0; i < count; ++i) corners.push_back(FromFloats(points + 3 * i));
  return corners;
}

float NavigationSystem::RemainingDistance(const NavMeshAgent& agent) const {
  if (!agent.hasDestination_) return 0;
  if (!HasPath(agent)) return Vector3::Distance(agent.position_, agent.destination_);
  float distance = 0;
  Vector3 from = agent.position_;
  // From (0, 0, 0) with corners (3, 0, 0) and (3, 0, 4) this gives 3 + 4 = 7 m, where the straight
  // line would be 5 m.
  for (Vector3 corner : Corners(agent)) distance += Vector3::Distance(from, corner), from = corner;
  return distance;
}

void NavigationSystem::Step() {
  BringUpToDate();
  // A frame of 0.25 s counts as 0.1 s, so an agent at 3.5 m/s moves 0.35 m instead of 0.875 m. The
  // mesh was brought up to date first, even when the clock is paused.
  const float dt = std::min(world_.Time().deltaTime, kMaxStepSeconds);
  if (!detour_ || dt <= 0) return;
  dtCrowd& crowd = *detour_->crowd;
  for (NavMeshAgent* agent : agents_) {
    if (agent->crowdIndex_ < 0) continue;
    // Tested every step because speed is a public field: setting it to 0 holds an agent without
    // any call.
    if (agent->IsHeld()) {
      Hold(*agent);
    } else {
      const dtCrowdAgentParams params = ParamsOf(*agent, false, !OnFinalApproach(*crowd.getAgent(agent->crowdIndex_)));
      crowd.updateAgentParameters(agent->crowdIndex_, &params);
    }
  }
  crowd.update(dt, nullptr);

  for (NavMeshAgent* agent : agents_) {
    if (agent->crowdIndex_ < 0) continue;
    dtCrowdAgent& crowdAgent = *crowd.getEditableAgent(agent->crowdIndex_);
    agent->position_ = FromFloats(crowdAgent.npos);
    agent->velocity_ = FromFloats(crowdAgent.vel);
    // HasPath keeps out pending paths, whose straight-line distance could be short although the
    // way round is long.
    if (agent->hasDestination_ && !agent->arrived_ && HasPath(*agent)) {
      float remaining = RemainingDistance(*agent);
      if (remaining <= kArrivalTolerance) {
        // Moves through the corridor so that its polygons stay in step with the position, which is
        // then copied to the crowd agent and to position_.
        crowdAgent.corridor.movePosition(crowdAgent.corridor.getTarget(), detour_->query, &detour_->filter);
        dtVcopy(crowdAgent.npos, crowdAgent.corridor.getPos());
        agent->position_ = FromFloats(crowdAgent.npos);
        remaining = RemainingDistance(*agent);
      }
      // A stoppingDistance of 0 stops within 0.01 m and one of 1.5 at 1.5 m. arrived_ then stays
      // set, even if other agents push this one away, until a new destination, a reset or a warp.
      if (remaining <= std::max(agent->stoppingDistance, kArrivalTolerance)) {
        agent->arrived_ = true;
        Hold(*agent);
      }
    }

    Transform& transform = agent->GetTransform();
    if (agent->updatePosition) transform.SetPosition(agent->position_);
    if (agent->updateRotation) {
      const Vector3 up = agent->updateUpAxis ? Vector3::Up() : transform.Up();
      // Removing the part along `up` keeps an agent upright while it climbs a slope.
      const Vector3 heading = Vector3::ProjectOnPlane(agent->velocity_, up);
      // 1e-4 is a speed of 0.01 m/s squared; below it the direction is too uncertain to turn to,
      // and a held agent keeps its facing. At 120 degrees per second a 0.1 s step turns at most 12
      // degrees.
      if (heading.SqrMagnitude() > 1e-4f)
        transform.SetRotation(Quaternion::RotateTowards(transform.GetRotation(), Quaternion::LookRotation(heading, up),
                                                        agent->angularSpeed * dt));
    }
  }
}

}  // namespace Engine
