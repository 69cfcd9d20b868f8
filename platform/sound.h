#pragma once
// The PC speaker as the game sees it: the background note queue with its music-string parser,
// square tones, the speaker port, held interrupts and the 1-bit speaker stream. Everything that
// sounds is recorded on one timeline in virtual time; backends render that timeline (the desktop
// into the audio device, the headless backend into a WAV file).
//
// Nothing here advances time: each call is told the current virtual time and answers with the
// time at which the caller may go on (a full queue or a foreground tone makes it wait).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/virtual_time.h"

namespace pimu {

class Sound {
 public:
  Sound();
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // Plays a music string ("MB" queues in the background and returns at once unless the queue is
  // full). Tempo, octave and default length carry over to the next string. Returns when the
  // caller may go on.
  VirtualTime PlayMusic(VirtualTime now, std::string_view text);
  // Square tone, ticks at 18.2 a second. Joins the queue; outside background mode it first waits
  // until earlier sounds have ended and then for its own length.
  VirtualTime SoundTone(VirtualTime now, double hertz, double ticks);
  // Notes and rests still queued or sounding; 0 when silent.
  int QueuedNotes(VirtualTime now) const;

  // Port 0x61: bit 0 gates the tone generator, bit 1 connects the speaker.
  int ReadSpeakerPort() const;
  void WriteSpeakerPort(VirtualTime now, int value);

  // While held, the queue stands still and a sounding note is cut.
  void HoldInterrupts(VirtualTime now);
  void ReleaseInterrupts(VirtualTime now);

  // count bytes of 1-bit samples, least significant bit first, each bit lasting bitPeriod,
  // starting at now. 1 drives the cone high.
  void PlayBits(VirtualTime now, const std::uint8_t* data, std::size_t count,
                VirtualTime bitPeriod);

  struct Impl;
  Impl& impl() { return *impl_; }
  const Impl& impl() const { return *impl_; }

 private:
  Impl* impl_;
};

}  // namespace pimu
