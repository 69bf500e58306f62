#!/usr/bin/env bash
# Builds Qo for the browser (WebAssembly and WebGL 1) with emscripten, runs
# its tests in Chromium, Firefox and WebKit, and writes dist/qo-web/ (a static
# folder for any web server: index.html, the page's script and style, qo.js,
# qo.wasm and the data file qo.data with its file list) and dist/qo-web.zip.
#   tools/build-web.sh                 build, test, write dist/
#   QO_WEB_TESTS=0 tools/build-web.sh  build and write dist/ only
#   QO_WEB_ENGINES=firefox tools/build-web.sh
#                                      the tests in these browsers only (default:
#                                      "chromium firefox webkit", in that order)
# Installs what is missing (emscripten, the browsers, the tests' npm packages),
# builds the page's program in build-web/ (with, for the tests, the platform
# probe and the platform's own suite) and, for the tests' reference
# pictures, qo-screenshot in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh web
# Debian's emscripten runs its JavaScript tools with node, which finds their
# modules (acorn) in Debian's folder for them.
export NODE_PATH=/usr/share/nodejs
tests=${QO_WEB_TESTS:-1}

# The stills' references, rendered natively beside the build (the fade-out's
# frame alone steps through 8330 frames). The frames are the stills test's.
references=build-web/references
if [ "$tests" != 0 ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
  cmake --build build -j"$(nproc)" --target qo-screenshot
  tools/web/render-references.sh build/tools/screenshot/qo-screenshot "$references" 40 400 8330 &
  rendering=$!
  trap 'kill "$rendering" 2> /dev/null || true' EXIT
fi

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build-web -j"$(nproc)"

out=dist/qo-web
rm -rf "$out" dist/qo-web.zip
mkdir -p "$out"
cp build-web/demo/qo.js build-web/demo/qo.wasm "$out/"
# The page names the version that project() in CMakeLists.txt gives.
version=$(sed -n 's/^project(qo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
sed "s/@QO_VERSION@/$version/" platform/web/page/index.html > "$out/index.html"
cp platform/web/page/qo-page.js platform/web/page/qo.css "$out/"
tools/web/package-data.sh data "$out"
(cd dist && cmake -E tar cf qo-web.zip --format=zip qo-web)
echo "Wrote $out/ and dist/qo-web.zip ($(stat -c %s dist/qo-web.zip) bytes)"

if [ "$tests" != 0 ]; then
  cmake --build build-web -j"$(nproc)" --target qo-platform-probe qo-platform-conformance
  (cd tests/web && npm ci --no-audit --no-fund > /dev/null)
  export QO_WEB_DIST="$PWD/$out" QO_SCREENSHOT="$PWD/build/tools/screenshot/qo-screenshot" QO_DATA="$PWD/data"
  export QO_WEB_REFERENCES="$PWD/$references" QO_WEB_PROBE="$PWD/build-web/tests/web/probe"
  export QO_WEB_CONFORMANCE="$PWD/build-web/tests/web/conformance"
  # Every test file in each browser, the stills last, once their references
  # are made; Firefox and WebKit on a virtual screen with a sound server.
  files=()
  for file in tests/web/*.test.mjs; do
    if [ "$file" != tests/web/stills.test.mjs ]; then files+=("$file"); fi
  done
  # A test that fails may leave a server or a browser behind: the runner
  # ends anyway, and no test waits for ever.
  run=(node --test --test-concurrency=1 --test-force-exit --test-timeout=300000)
  failed=()
  for engine in ${QO_WEB_ENGINES:-chromium firefox webkit}; do
    started=$SECONDS
    desk=()
    if [ "$engine" != chromium ]; then desk=(tools/web/virtual-desk.sh); fi
    QO_BROWSER=$engine "${desk[@]}" "${run[@]}" "${files[@]}" || failed+=("$engine")
    if [ -n "${rendering:-}" ]; then
      wait "$rendering" || { echo "the reference stills could not be rendered" >&2; exit 1; }
      rendering=
    fi
    QO_BROWSER=$engine "${desk[@]}" "${run[@]}" tests/web/stills.test.mjs || failed+=("$engine")
    echo "browser tests in $engine: $((SECONDS - started)) s"
  done
  if [ ${#failed[@]} != 0 ]; then
    echo "browser tests failed in: $(printf '%s\n' "${failed[@]}" | uniq | tr '\n' ' ')" >&2
    exit 1
  fi
fi
