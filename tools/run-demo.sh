#!/usr/bin/env bash
# Installs what is missing, builds the demo and runs it on its shipped data.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target qo
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'EOT'
No display here, so Qo runs unseen (sound to SDL's dummy device) for its 4 min 28 s; Ctrl+C ends it.
To watch it instead: in a browser, tools/run-web.sh (it prints the address to open);
or as a video, build/tools/capture/qo-capture data qo.mp4 (see the README).
EOT
  export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
fi
cd data
exec ../build/demo/qo
