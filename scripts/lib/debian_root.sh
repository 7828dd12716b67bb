# Fresh minimal Debian roots: for the tests that try the README's commands as a new user
# would, for checks on another Debian release, and for the cross builds, which build in a
# root of the release their Qt comes from (build_root.sh). Source it; needs root.
#
# A root is Debian's minbase variant with ca-certificates, git and sudo and the release's
# usual apt sources (the release, -updates, -security): nothing of ours. mmdebstrap makes
# it as a tarball, kept in ~/.cache/turmlabor/fresh-roots for up to a week; every test
# unpacks a new copy of it, so a package that one test installed is never there for the
# next. The packages apt downloads inside a root are kept in a cache folder beside it:
# only their download is saved, apt still has to be asked for each of them. A root that
# lives on (a build root) names a download cache of its own in .turmlabor-apt-cache, so
# that its apt never waits on a fresh root's for the cache's lock.
#
# Each command in a root runs in a mount namespace of its own, in which the root gets
# /proc, /dev, the X servers' sockets and the download cache: the mounts end with the
# command, also when it is killed, and nothing is ever left mounted on the host.

fresh_cache="${XDG_CACHE_HOME:-$HOME/.cache}/turmlabor"
fresh_here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# The apt sources of Debian release $1 (bookworm, trixie), one per line.
debian_sources() {
  echo "deb http://deb.debian.org/debian $1 main"
  echo "deb http://deb.debian.org/debian $1-updates main"
  echo "deb http://deb.debian.org/debian-security $1-security main"
}

# Prints the tarball of a fresh root of release $1, made when there is none younger than
# a week.
fresh_root_tarball() {
  local suite="$1" dir="$fresh_cache/fresh-roots"
  local tarball="$dir/$suite.tar"
  mkdir -p "$dir"
  if [[ -z "$(find "$tarball" -mtime -7 2>/dev/null)" ]]; then
    local sources=()
    mapfile -t sources < <(debian_sources "$suite")
    mmdebstrap --quiet --variant=minbase --include=ca-certificates,git,sudo \
      --format=tar "$suite" "$tarball.new" "${sources[@]}" >&2
    mv "$tarball.new" "$tarball"
  fi
  echo "$tarball"
}

# Unpacks a new root of release $1 into the empty folder $2, with a host name of its own
# and the host's name servers.
unpack_fresh_root() {
  local suite="$1" dir="$2"
  tar -xf "$(fresh_root_tarball "$suite")" -C "$dir"
  echo turmlabor-fresh >"$dir/etc/hostname"
  printf '127.0.0.1 localhost\n127.0.1.1 turmlabor-fresh\n' >"$dir/etc/hosts"
  cp -L /etc/resolv.conf "$dir/etc/resolv.conf" 2>/dev/null || true
  mkdir -p "$fresh_cache/fresh-apt/$suite"
  echo "$suite" >"$dir/.turmlabor-suite"
}

# Adds the user $2 to the root $1, in the group sudo, with the password in the file $3.
add_sudo_user() {
  local dir="$1" user="$2" password_file="$3"
  chroot "$dir" useradd --create-home --shell /bin/bash --groups sudo "$user"
  printf '%s:%s\n' "$user" "$(cat "$password_file")" | chroot "$dir" chpasswd
}

# Runs a command as root inside the root $1, with the mounts described above. With
# --terminal PASSWORD_FILE LOG first, the command runs in a terminal of its own that
# answers sudo's prompt (pty_session.py): the terminal is made inside the namespace, in
# a terminal file system of its own, so that the root's /dev/pts holds it. Each
# --bind FOLDER first puts that folder of the host at the same place in the root.
in_root() {
  local terminal=() binds=()
  while [[ "$1" == --terminal || "$1" == --bind ]]; do
    if [[ "$1" == --terminal ]]; then
      terminal=(/usr/bin/python3 "$fresh_here/pty_session.py" "$2" "$3" --)
      shift 3
    else
      binds+=("$2")
      shift 2
    fi
  done
  local dir="$1"
  shift
  local apt_cache
  apt_cache="$(cat "$dir/.turmlabor-apt-cache" 2>/dev/null || cat "$dir/.turmlabor-suite")"
  unshare --mount --uts --propagation private -- bash -euc '
    dir="$1" apt_cache="$2" bind_words="$3"
    shift 3
    binds=()
    for ((i = 0; i < bind_words; i++)); do
      binds+=("$1")
      shift
    done
    terminal_words="$1"
    shift
    hostname turmlabor-fresh
    # The root a mount point of its own, so that inside it / is one: tools that make a
    # root in turn (mmdebstrap, unshare) change its propagation.
    mount --bind "$dir" "$dir"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts /dev/pts
    mount --bind /dev/pts/ptmx /dev/ptmx
    mount -t proc proc "$dir/proc"
    mount --rbind /dev "$dir/dev"
    mkdir -p "$dir/tmp/.X11-unix"
    [[ -d /tmp/.X11-unix ]] && mount --bind /tmp/.X11-unix "$dir/tmp/.X11-unix"
    mount --bind "$apt_cache" "$dir/var/cache/apt/archives"
    for folder in "${binds[@]}"; do
      mkdir -p "$dir$folder"
      mount --rbind "$folder" "$dir$folder"
    done
    terminal=()
    for ((i = 0; i < terminal_words; i++)); do
      terminal+=("$1")
      shift
    done
    exec "${terminal[@]}" chroot "$dir" "$@"
  ' _ "$dir" "$fresh_cache/fresh-apt/$apt_cache" "${#binds[@]}" "${binds[@]}" \
    "${#terminal[@]}" "${terminal[@]}" "$@"
}

# Runs the shell command $3 as the user $2 in the root $1, as after logging in; with
# --terminal PASSWORD_FILE LOG first, in a terminal (see in_root).
as_user_in_root() {
  local terminal=() pty=()
  if [[ "$1" == --terminal ]]; then
    # su gives a command a session of its own, without the terminal, unless asked.
    terminal=("$1" "$2" "$3") pty=(--pty)
    shift 3
  fi
  in_root "${terminal[@]}" "$1" su --login "${pty[@]}" "$2" --command "$3"
}

# Clones the checkout $1 as it is, committed or not, into the new folder $2: the working
# tree becomes a commit of its own (through a temporary index; the checkout's own index
# and branches are left alone), so that a change not yet committed is tried too.
clone_checkout_as_it_is() {
  local checkout="$1" dest="$2" index tree snapshot
  index="$(mktemp)"
  GIT_INDEX_FILE="$index" git -C "$checkout" read-tree HEAD
  GIT_INDEX_FILE="$index" git -C "$checkout" add -A
  tree="$(GIT_INDEX_FILE="$index" git -C "$checkout" write-tree)"
  rm -f "$index"
  snapshot="$(GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@localhost GIT_COMMITTER_NAME=test \
    GIT_COMMITTER_EMAIL=test@localhost git -C "$checkout" commit-tree "$tree" -p HEAD -m snapshot)"
  git -c init.defaultBranch=main clone --quiet --no-checkout "$checkout" "$dest"
  git -C "$dest" -c advice.detachedHead=false checkout --quiet "$snapshot"
}
