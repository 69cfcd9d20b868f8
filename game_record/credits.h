#pragma once
// The lines that name the game and its makers, shown at the start, on the title page, the
// information page and the high-score screen.
namespace pimu {

// The maker line of the intro and the high-score screen.
inline constexpr const char* kMakerLine = " Das Pimu-Team pr\x84sentiert";
// The credits line of the launcher start, the title picture and the information page.
inline constexpr const char* kCreditsLine = "   gemacht mit Liebe vom Pimu-Team";
// The credits line of the launcher start: it stands at column 49 and must end by column 80,
// centred under the title like the two lines above it.
inline constexpr const char* kLauncherCreditsLine = "  mit Liebe vom Pimu-Team";

}  // namespace pimu
