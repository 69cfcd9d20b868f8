// Pimu without a window: the game on the virtual clock alone (a build without a window).
#include "app/play.h"
#include "hosts/main_entry.h"

int main(int argc, char** argv) {
  return pimu::RunMain(argc, argv, pimu::Play, nullptr);
}
