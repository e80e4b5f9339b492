#pragma once
// The balls: shaded spheres with a face painted on their surface. The face can turn with the
// ball in three dimensions, so rolling, spinning and turning away come from one model.
#include "art/picture_canvas.h"
#include "platform/picture.h"

namespace tavo::art {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

// A rotation; columns are the images of the face's axes in view space (x right, y down, z to the viewer).
struct Rotation {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 apply(Vec3 v) const;
  Vec3 applyInverse(Vec3 v) const;
};
Rotation operator*(const Rotation& a, const Rotation& b);
Rotation spinRotation(float angle);  // about the view axis, clockwise on screen
Rotation rollRotation(float angle);  // the front goes up over the top
Rotation turnRotation(float angle);  // the front goes to the right

// What the face looks like; lengths are in ball radii on the face's own plane.
struct FaceState {
  float eyeScale = 1;           // 0 no eyes, 1 normal size
  float eyeOpen[2] = {1, 1};    // left, right: 1 open .. 0 closed
  int closedStyle = 0;          // shape of a closed eye: 0 a sagging lid line, 1 a contented arch
  float gazeX = 0, gazeY = 0;   // where the pupils look, −1 … 1
  float pupilScale = 1;
  float dimple = 0;             // the dark dimple of a ball that has no face yet
  float dimpleSplit = 0;        // 0 one dimple in the middle, 1 two where the eyes will be
  float mouthScale = 1;         // 0 no mouth
  float mouthY = 0.38f;         // the mouth corners
  float mouthW = 0.25f;         // half width
  float mouthTop = 0.09f;       // sag of the upper lip line at the middle (negative: it rises)
  float mouthBottom = 0.09f;    // sag of the lower lip line
  float tongue = 0;             // tongue poked out
};

enum class BallBody { Red, Pearl };

struct BallSpec {
  float cx = 20, cy = 20, radius = 18.5f;
  float squashX = 1, squashY = 1;
  BallBody body = BallBody::Red;
  bool face = true;
  FaceState faceState;
  Rotation faceTurn;   // face → view
  int colourRule = 0;  // recolouring of the red body (0 = master colours)
};

// Draws the ball over the layer with n×n samples per pixel.
void drawBall(Layer& layer, const BallSpec& ball, int samples = 4);

// A loose eye (of a burst ball): centre, radii in pixels.
void drawLooseEye(Layer& layer, float cx, float cy, float rx, float ry, float gazeX, float gazeY, int colourRule = 0);

// The 40 × 10560 sheet of 264 frames: the red master or the joker.
Picture drawBallSheet(BallBody body);

}  // namespace tavo::art
