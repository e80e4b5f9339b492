/* Preloaded into the game by scripts/measure-player-desktop.sh --cues: notes the monotonic time
 * of each call through which a cue reaches SDL's audio device (opening the device, and locking it
 * to add a voice), one line each in $CUE_CALLS_LOG, so that the time from a cue's event to its
 * first sound at the sound server can be read. Built by the script with cc -shared. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static void note(const char* what) {
  static FILE* log;
  if (!log) {
    const char* path = getenv("CUE_CALLS_LOG");
    log = fopen(path ? path : "/dev/null", "ae");
    if (!log) return;
    setvbuf(log, NULL, _IOLBF, 0);
  }
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  fprintf(log, "%s %.6f\n", what, (double)now.tv_sec + (double)now.tv_nsec / 1e9);
}

typedef uint32_t DeviceId;

void SDL_LockAudioDevice(DeviceId device) {
  static void (*real)(DeviceId);
  if (!real) real = (void (*)(DeviceId))dlsym(RTLD_NEXT, "SDL_LockAudioDevice");
  note("lock");
  real(device);
}

DeviceId SDL_OpenAudioDevice(const char* name, int capture, const void* wanted, void* obtained, int changes) {
  static DeviceId (*real)(const char*, int, const void*, void*, int);
  if (!real) real = (DeviceId(*)(const char*, int, const void*, void*, int))dlsym(RTLD_NEXT, "SDL_OpenAudioDevice");
  note("open");
  return real(name, capture, wanted, obtained, changes);
}
