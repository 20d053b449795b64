// The reactive bot's rule, case by case: how it reads a giant's facing from two glances, and
// when it holds Run.

#include <gtest/gtest.h>

#include <optional>

#include "game/Game/Autoplay/ReactiveAutoplay.h"

namespace {

// Checks the reactive bot's two decisions as plain functions, with tables of cases and no world.
// The first turns two successive readings of a giant's direction into one of four facings; the
// second takes such a facing with the giant's distance and the walls nearby and says whether to
// hold Run. The tables sit on the borders between answers, so a changed threshold shows up as a
// named case.
TEST(FacingOf, SquareToEitherSideItFacesThatWayAndBetweenItTurnsTheWayItMoved) {
  struct Case {
    const char* name;
    // The reading now and the one before it, from 1 for facing the runners to -1 for facing away.
    // They behave as cosines: 1 degree off is 0.99985, 3 degrees off is 0.9986.
    float towards, before;
    GiantFacing facing;
  };
  const Case cases[] = {
      {"looking at the oncoming runners", 1, 1, GiantFacing::Towards},
      {"1 degree off, still moving: square", 0.99985f, 0.9995f, GiantFacing::Towards},
      {"looking away from them", -1, -1, GiantFacing::Away},
      {"3 degrees into a turn from facing away", -0.9986f, -1, GiantFacing::TurningTowards},
      {"half-way round, towards the course", 0, -0.05f, GiantFacing::TurningTowards},
      {"3 degrees into a turn from watching", 0.9986f, 1, GiantFacing::TurningAway},
      {"half-way round, away", 0, 0.05f, GiantFacing::TurningAway},
      {"held still nearer the course", 0.3f, 0.3f, GiantFacing::Towards},
      {"held still nearer facing away", -0.3f, -0.3f, GiantFacing::Away},
  };
  // Square is tested first: 0.99985 is Towards although it is still moving, while 0.9986 after 1
  // is no longer square and falling, so TurningAway. Without movement the sign decides, so 0.3
  // twice is Towards.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FacingOf(c.towards, c.before), c.facing);
  }
}

TEST(ReactiveHolds, RunsWhileTheGiantFacesOrTurnsAwayOrIsJustPassedAndStopsOtherwiseUnlessAWallIsJustAhead) {
  using enum GiantFacing;
  struct Case {
    const char* name;
    std::optional<GiantSeen> giant;
    bool behindWall;
    // Empty when there is no wall ahead to run for.
    std::optional<float> metresToWall;
    bool holds;
  };
  const Case cases[] = {
      {"no giant in view", std::nullopt, false, std::nullopt, true},
      {"no giant in view, level with a wall", std::nullopt, true, std::nullopt, true},
      {"facing away", GiantSeen{40, Away}, false, 30.0f, true},
      {"facing away, level with a wall: runs past it", GiantSeen{15, Away}, true, std::nullopt, true},
      {"turning away", GiantSeen{15, TurningAway}, false, std::nullopt, true},
      {"turning towards, in the open, no wall before it", GiantSeen{40, TurningTowards}, false, std::nullopt, false},
      {"turning towards, the wall far ahead", GiantSeen{40, TurningTowards}, false, 10.0f, false},
      {"turning towards, the wall's zone 3 m ahead: reaches it", GiantSeen{25, TurningTowards}, false, 3.0f, true},
      {"turning towards, at the dash distance", GiantSeen{25, TurningTowards}, false,
       ReactiveAutoplayTuning::kWallDashMetres, true},
      {"turning towards, level with a wall: hides", GiantSeen{15, TurningTowards}, true, std::nullopt, false},
      {"watching, the wall 3 m ahead: too late to reach it", GiantSeen{25, Towards}, false, 3.0f, false},
      {"watching, level with a wall", GiantSeen{15, Towards}, true, std::nullopt, false},
      {"watching, just passed: runs out of its sight", GiantSeen{-5, Towards}, false, std::nullopt, true},
      {"turning towards, level with it", GiantSeen{0, TurningTowards}, false, std::nullopt, true},
  };
  // A near wall changes the answer only while the giant is turning towards the runners: 3 m, or
  // exactly the dash distance, is worth running for, 10 m is not. Once it watches, the same 3 m
  // means stop. A distance of 0 or less means it is level or passed, and running on wins.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReactiveHolds(c.giant, c.behindWall, c.metresToWall), c.holds);
  }
}

}  // namespace
