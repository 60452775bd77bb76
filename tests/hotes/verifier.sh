#!/usr/bin/env bash
# sudoku-batch across hosts with GNU parallel, for real: three hosts in
# network namespaces made here, on a bridge made here, each with its own
# sshd and keys made for this run, the client checking their host keys.
# The 17-clue collection goes through `parallel --pipe -k -S`, then again
# while one host's sshd is stopped part way, with --retries: both outputs
# must be the plain run's, byte for byte. Everything is removed at the end.
# Exits 77 (skipped), saying why, where namespaces or sshd are missing or
# / is no mount point; with SUDOKU_HOTES_EXIGE=1 that is a failure instead.
#   tests/hotes/verifier.sh SUDOKU_BATCH PUZZLES
set -euo pipefail
batch=$(realpath "${1:?usage: verifier.sh SUDOKU_BATCH PUZZLES}")
puzzles=$(realpath "${2:?usage: verifier.sh SUDOKU_BATCH PUZZLES}")

sauter() {
  if [ "${SUDOKU_HOTES_EXIGE:-0}" = 1 ]; then
    echo "FAIL: $1" >&2
    exit 1
  fi
  echo "SKIP: $1"
  exit 77
}
sshd=$(command -v sshd || echo /usr/sbin/sshd)
[ -x "$sshd" ] || sauter "no sshd (install Debian's openssh-server)"
for outil in ssh ssh-keygen parallel ip flock; do
  command -v "$outil" >/dev/null || sauter "no $outil"
done
[ "$(id -u)" = 0 ] || sauter "network namespaces need root"
# ip netns exec makes / a slave mount in its own namespace, which fails
# where / is no mount point: a chroot whose folder is not mounted on itself.
mountpoint -q / || sauter "/ is not a mount point, which ip netns exec needs (in a chroot, mount its folder on itself)"

# Names of this run's own, so that two runs never meet; the run holds its
# own lock while it lives, which tells a later run that its hosts are in use.
suffixe=$$
pont=sdkbr$suffixe
exec 8>"/run/sudoku-hotes-$suffixe.lock"
flock 8
scratch=$(mktemp -d)
hotes=(1 2 3)

nettoyer() {
  for h in "${hotes[@]}"; do
    ns=sudoku-$suffixe-$h
    if grep -qw "$ns" <<<"$(ip netns list)"; then
      ip netns pids "$ns" | xargs -r kill 2>/dev/null || true
      ip netns del "$ns" 2>/dev/null || true
    fi
    ip link del "sdk$suffixe$h" 2>/dev/null || true
  done
  ip link del "$pont" 2>/dev/null || true
  rm -rf "$scratch" "/run/sudoku-hotes-$suffixe.lock"
}
trap nettoyer EXIT

# The subnet is one that no interface holds, taken under a lock, so that
# runs at the same time never share one. The addresses are read whole
# first: grep -q on ip's pipe could end before ip's last line, and under
# pipefail a held subnet would then pass for free.
exec 9>/run/sudoku-hotes.lock
flock 9
# A run killed before its clean-up (a test's time limit) leaves its hosts
# behind, their sshd still answering at their addresses: removed here once
# no run holds their lock.
for vieux in $(ip netns list | sed -n 's/^sudoku-\([0-9]*\)-[0-9].*/\1/p' | sort -u); do
  if [ "$vieux" != "$suffixe" ] && flock -n "/run/sudoku-hotes-$vieux.lock" true; then
    for h in "${hotes[@]}"; do
      ip netns pids "sudoku-$vieux-$h" 2>/dev/null | xargs -r kill -9 2>/dev/null || true
      ip netns del "sudoku-$vieux-$h" 2>/dev/null || true
      ip link del "sdk$vieux$h" 2>/dev/null || true
    done
    ip link del "sdkbr$vieux" 2>/dev/null || true
    rm -f "/run/sudoku-hotes-$vieux.lock"
  fi
done
adresses=$(ip -o -4 addr show)
reseau=
for n in $(seq 20 219); do
  if ! grep -q " 10\.231\.$n\." <<<"$adresses"; then
    reseau=10.231.$n
    break
  fi
done
[ -n "$reseau" ] || sauter "no free subnet in 10.231.20.0 to 10.231.219.0"
ip link add "$pont" type bridge 2>/dev/null || sauter "cannot make a bridge here"
ip addr add "$reseau.1/24" dev "$pont"
flock -u 9
exec 9>&-
ip link set "$pont" up

ssh-keygen -q -t ed25519 -N '' -f "$scratch/client"
cp "$scratch/client.pub" "$scratch/authorized_keys"
chmod 600 "$scratch/authorized_keys"
: >"$scratch/known_hosts"
: >"$scratch/ssh_config"
# sshd's privilege separation needs its empty folder.
mkdir -p /run/sshd

for h in "${hotes[@]}"; do
  ns=sudoku-$suffixe-$h
  adresse=$reseau.$((10 + h))
  ip netns add "$ns" || sauter "cannot make a network namespace here"
  ip link add "sdk$suffixe$h" type veth peer name eth0 netns "$ns"
  ip link set "sdk$suffixe$h" master "$pont" up
  ip -n "$ns" addr add "$adresse/24" dev eth0
  ip -n "$ns" link set eth0 up
  ip -n "$ns" link set lo up
  ssh-keygen -q -t ed25519 -N '' -f "$scratch/hote$h"
  echo "$adresse $(cat "$scratch/hote$h.pub")" >>"$scratch/known_hosts"
  cat >"$scratch/sshd$h" <<EOF
ListenAddress $adresse
HostKey $scratch/hote$h
AuthorizedKeysFile $scratch/authorized_keys
PidFile $scratch/sshd$h.pid
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
MaxStartups 50
MaxSessions 50
# The sessions' shell reads no start-up file of this machine's: root's
# may do anything, and slowly (a tool's lock waited on at every login).
SetEnv HOME=$scratch
EOF
  # Without the run's lock, which a left sshd would hold for ever.
  ip netns exec "$ns" "$sshd" -f "$scratch/sshd$h" -E "$scratch/sshd$h.log" 8>&-
  cat >>"$scratch/ssh_config" <<EOF
Host hote$h
  HostName $adresse
  User root
  IdentityFile $scratch/client
  IdentitiesOnly yes
  UserKnownHostsFile $scratch/known_hosts
  StrictHostKeyChecking yes
  BatchMode yes
  ConnectTimeout 5
EOF
done

# Each sshd answers once it listens: up to 30 s on a loaded machine.
for h in "${hotes[@]}"; do
  for _ in $(seq 300); do
    ssh -F "$scratch/ssh_config" "hote$h" true 2>/dev/null && break
    sleep 0.1
  done
  ssh -F "$scratch/ssh_config" "hote$h" true || { cat "$scratch/sshd$h.log"; exit 1; }
done

"$batch" -j 1 <"$puzzles" >"$scratch/attendu"
# The hosts share this machine's files, so the built program is where the
# command names it; on real hosts it is whatever sudoku-batch their PATH has.
# Once asked to (the file couper), a job on host 2 says so through a FIFO
# and waits to be stopped.
mkfifo "$scratch/evenements"
cat >"$scratch/travail" <<EOF
#!/bin/sh
if [ -e "$scratch/couper" ] && [ "\$(ip netns identify)" = sudoku-$suffixe-2 ]; then
  echo hote2 >"$scratch/evenements"
  exec sleep infinity
fi
exec "$batch" -j 1
EOF
chmod +x "$scratch/travail"
repartir() {  # JOBLOG [PARALLEL OPTION]...
  local journal=$1
  shift
  parallel --pipe -k --block 500k -S 2/hote1,2/hote2,2/hote3 --ssh "ssh -F $scratch/ssh_config" \
    --joblog "$journal" "$@" "$scratch/travail" <"$puzzles"
}
repartir "$scratch/journal1" >"$scratch/obtenu1"
cmp "$scratch/attendu" "$scratch/obtenu1"
# Every host took a share.
for h in "${hotes[@]}"; do
  grep -q "hote$h" "$scratch/journal1" || { echo "hote$h took no job"; exit 1; }
done

# Host 2 stops part way: at its first job, its sshd and its jobs are
# killed; they go to the others. The run's end comes through the FIFO too,
# so that a run that gives host 2 no job ends the wait.
touch "$scratch/couper"
exec 8<>"$scratch/evenements"
{
  statut=0
  repartir "$scratch/journal2" --retries 4 >"$scratch/obtenu2" || statut=$?
  echo "fin $statut" >&8
} &
coupe=0
while read -r evenement <&8 && [ "$evenement" = hote2 ]; do
  ip netns pids "sudoku-$suffixe-2" | xargs -r kill -9 2>/dev/null || true
  coupe=1
done
[ "$coupe" = 1 ] || { echo "hote2 was never given a job: the run ended first"; exit 1; }
[ "$evenement" = "fin 0" ] || { echo "the run with hote2 stopped failed: $evenement"; exit 1; }
cmp "$scratch/attendu" "$scratch/obtenu2"
if ssh -F "$scratch/ssh_config" hote2 true 2>/dev/null; then
  echo "hote2 still answers"
  exit 1
fi
echo "3 hosts: $(wc -l <"$scratch/attendu") lines the same; with hote2 stopped part way, the same"
