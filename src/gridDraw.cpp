// Drawing the board: letter textures and the 3D well. Stand-in until the
// board drawing lands.
#include "grid.h"

bool Grid::LoadResources(int width, int height, bool) {
  this->width = width;
  this->height = height;
  return true;
}
void Grid::SetUpView() {}
void Grid::Draw() {}
