// SPDX-License-Identifier: GPL-3.0-or-later
// Quarter turns, rotation matrices, interpolation, the front face and the
// letter angles of a turned cube.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "board/grid.h"

namespace {

// The orientation after turning an unturned cube by these turns in order.
Quaternion Turned(std::initializer_list<TurnKind> turns) {
  Quaternion q;
  for (TurnKind turn : turns) q = Multiply(TurnQuaternion(turn), q);
  return q;
}

int FrontAfter(std::initializer_list<TurnKind> turns) { return FrontFaceOf(RotationMatrix(Turned(turns))); }

TEST(CubeMath, QuarterTurnsBringTheExpectedFaceToTheFront) {
  using T = TurnKind;
  struct Case {
    std::initializer_list<TurnKind> turns;
    int face;
  };
  const Case cases[] = {
      {{}, 0},
      {{T::TurnLeft}, 3},
      {{T::TurnRight}, 2},
      {{T::TurnDown}, 4},
      {{T::TurnUp}, 5},
      {{T::TurnDown, T::TurnDown}, 1},
      {{T::TurnUp, T::TurnUp}, 1},
      {{T::TurnRight, T::TurnLeft}, 0},
      // Turns are about the fixed screen axes: the second turn acts on the
      // cube as it now faces, so order matters.
      {{T::TurnRight, T::TurnDown}, 4},
      {{T::TurnDown, T::TurnRight}, 2},
      {{T::TurnRight, T::TurnRight, T::TurnRight, T::TurnRight}, 0},
  };
  for (const Case& c : cases) {
    std::string name;
    for (TurnKind t : c.turns) name += std::to_string(static_cast<int>(t)) + " ";
    EXPECT_EQ(FrontAfter(c.turns), c.face) << "turns: " << name;
  }
}

TEST(CubeMath, MatrixIsInOpenGlColumnOrder) {
  // About X by +90 degrees: y goes to z, so R[2][1] = 1 and R[1][2] = -1.
  const Matrix4 m = RotationMatrix(TurnQuaternion(TurnKind::TurnDown));
  EXPECT_NEAR(m.m[1 * 4 + 2], 1.0f, 1e-6f);
  EXPECT_NEAR(m.m[2 * 4 + 1], -1.0f, 1e-6f);
  EXPECT_NEAR(m.m[0], 1.0f, 1e-6f);
  EXPECT_EQ(m.m[15], 1.0f);
  EXPECT_EQ(m.m[3], 0.0f);
  EXPECT_EQ(m.m[12], 0.0f);
}

TEST(CubeMath, FrontFaceRoundsNearlyFullCirclesToZero) {
  // A hair below 0 degrees about X reads as 359.99, which must round to 0.
  const float half = -0.0005f;
  const Quaternion q{std::sin(half), 0.0f, 0.0f, std::cos(half)};
  EXPECT_EQ(FrontFaceOf(RotationMatrix(q)), 0);
  LetterCube cube;
  cube.orientation = RotationMatrix(Turned({TurnKind::TurnUp}));
  EXPECT_EQ(cube.UpdateFrontFace(), 5);
  EXPECT_EQ(cube.frontFace, 5);
}

TEST(CubeMath, SlerpFollowsTheShorterArcAndIsNotNormalised) {
  const Quaternion down = TurnQuaternion(TurnKind::TurnDown);
  const Quaternion half = Slerp(Quaternion{}, down, 0.5f);
  EXPECT_NEAR(half.x, std::sin(0.3926991f), 1e-5f);
  EXPECT_NEAR(half.w, std::cos(0.3926991f), 1e-5f);
  // The same rotation written with the opposite sign takes the same path.
  const Quaternion negated = Slerp(Quaternion{0, 0, 0, -1}, down, 0.5f);
  EXPECT_NEAR(negated.x, half.x, 1e-5f);
  EXPECT_NEAR(negated.w, half.w, 1e-5f);
  const Quaternion end = Slerp(Quaternion{}, down, 1.0f);
  EXPECT_NEAR(end.x, down.x, 1e-5f);
  // Close quaternions are blended linearly and the length is left as it is.
  const Quaternion near = Slerp(Quaternion{}, Quaternion{0.1f, 0, 0, 0.995f}, 0.5f);
  EXPECT_NEAR(near.x, 0.05f, 1e-6f);
  EXPECT_NEAR(near.w, 0.9975f, 1e-6f);
}

TEST(CubeMath, AlignLettersKeepsLettersUprightOnEveryFaceAQuarterTurnAway) {
  LetterCube cube;
  for (CubeFace& face : cube.faces) face.letterAngle = 7.0f;
  cube.AlignLetters(Quaternion{});
  // Unturned: the front face and the four faces one turn away all read upright;
  // the back face, two turns away, is not touched.
  for (int face : {0, 2, 3, 4, 5}) EXPECT_EQ(cube.faces[face].letterAngle, 0.0f) << "face " << face;
  EXPECT_EQ(cube.faces[1].letterAngle, 7.0f);
  EXPECT_EQ(cube.frontFace, 0);

  // Flipped over X the back face looks at the viewer upside down in its own frame.
  const Quaternion flipped = Turned({TurnKind::TurnDown, TurnKind::TurnDown});
  const Matrix4 before = cube.orientation;
  cube.AlignLetters(flipped);
  EXPECT_EQ(cube.faces[1].letterAngle, 180.0f);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(cube.orientation.m[i], before.m[i]) << "orientation changed";

  // A quarter turn about the line of sight (two turns about X and Y) tilts the
  // letter on face 0 by a multiple of 90 degrees.
  cube.AlignLetters(Turned({TurnKind::TurnRight, TurnKind::TurnDown, TurnKind::TurnLeft}));
  const float tilt = cube.faces[0].letterAngle;
  EXPECT_TRUE(tilt == 90.0f || tilt == -90.0f) << tilt;
}

}  // namespace
