// Pimu in a web page.
#include "app/play.h"
#include "hosts/page/web_backend.h"

int main(int argc, char** argv) {
  return pimu::RunInPage(argc, argv, pimu::Play);
}
