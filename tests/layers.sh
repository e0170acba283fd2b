#!/bin/sh
# The layers the build cannot enforce by itself: only the engine includes the platform
# libraries, and no engine module below app/ reaches up to the application.
cd "$1" || exit 2
status=0
found=$(grep -rlE '#include <(SDL|SDL_[a-z]+|box2d/[^>]*|curl/[^>]*|lua[^>]*|sodium[^>]*)(\.h)?>' src --include='*.h' --include='*.cpp' | grep -v '^src/engine/')
if [ -n "$found" ]; then
  echo "platform headers included outside src/engine:"; echo "$found"; status=1
fi
found=$(grep -rlE 'engine/app/|Application::Current' src/engine --include='*.h' --include='*.cpp' | grep -v '^src/engine/app/')
if [ -n "$found" ]; then
  echo "engine modules below app/ that reach up to the application:"; echo "$found"; status=1
fi
found=$(grep -rlE '#include "(core|config|player|ui|audio|platform|graphics|pathfinding|hotfix|levels)/|#include "GameApp' src/engine)
if [ -n "$found" ]; then
  echo "engine files that include the game:"; echo "$found"; status=1
fi
found=$(grep -rlE '#include "engine/[a-z]+/detail/' src tests bench --include='*.h' --include='*.cpp' | while read -r f; do
  for inc in $(grep -oE 'engine/[a-z]+/detail/' "$f" | sort -u); do
    case "$f" in src/${inc%detail/}*) ;; *) echo "$f";; esac
  done
done)
if [ -n "$found" ]; then
  echo "files that include another module's detail header:"; echo "$found"; status=1
fi
[ $status -eq 0 ] && echo "layers hold"
exit $status
