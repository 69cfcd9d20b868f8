// pimu_make_icon FOLDER: writes Pimu's face as the program's icons into FOLDER: pimu-N.png for
// the menu's and the page's sizes, pimu-maskable-512.png for the page's launchers that cut icons
// to their own shape, window_icon.inc, the window's icon compiled into the desktop backend, and
// pimu.ico, the Windows program's icon.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "hosts/png/png_image.h"
#include "tools/icon/face_icon.h"
#include "tools/icon/windows_icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Aufruf: pimu_make_icon ORDNER\n";
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const pimu::IconPicture face = pimu::RenderFaceIcon();
    for (int size : {48, 64, 128, 192, 256, 512}) {
      const pimu::IconPicture icon = size == face.size ? face : pimu::ScaleIcon(face, size);
      pimu::WritePngWithAlpha(folder / ("pimu-" + std::to_string(size) + ".png"), size, size,
                              icon.argb);
    }
    const pimu::IconPicture maskable = pimu::MaskableIcon(face, 512);
    pimu::WritePngWithAlpha(folder / "pimu-maskable-512.png", 512, 512, maskable.argb);
    const std::filesystem::path source = folder / "window_icon.inc";
    std::ofstream out(source, std::ios::binary);
    out << pimu::IconSource(pimu::ScaleIcon(face, 64));
    if (!out.flush()) throw std::runtime_error("cannot write " + source.string());

    std::vector<pimu::IconPicture> windowsSizes;
    for (int size : pimu::kWindowsIconSizes) windowsSizes.push_back(pimu::ScaleIcon(face, size));
    const std::filesystem::path ico = folder / "pimu.ico";
    std::ofstream icoOut(ico, std::ios::binary);
    icoOut << pimu::WindowsIconFile(windowsSizes);
    if (!icoOut.flush()) throw std::runtime_error("cannot write " + ico.string());
  } catch (const std::exception& e) {
    std::cerr << "pimu_make_icon: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
