#!/usr/bin/env bash
# A throw-away emulated x86_64 machine that runs 32-bit programs where this host's kernel refuses them: qemu
# (software emulation) boots Debian's stock kernel, which executes i386 code, with a small initramfs that
# mounts this host's root read-only over 9p, mounts one writable folder of the host at its own path,
# chroots into the host's root and runs one script there. The guest therefore runs exactly the packages
# installed here (wine32:i386 included), as root, without network.
#
#   scripts/qemu_guest.sh image DIR
#       the kernel and the initramfs in DIR (vmlinuz, initrd.img), from packages fetched with
#       apt-get download into DIR/debs (nothing installed); done once, kept while the kernel package stays.
#   scripts/qemu_guest.sh run DIR SHARE SCRIPT [HOST_FOLDER...]
#       boots DIR's kernel, runs the shell SCRIPT (a file) in the guest with SHARE (a host folder) writable at
#       the same path, from SHARE as its working folder; prints its output and exits with its exit status.
#       The guest has its own /tmp, /run, /var/tmp and /root: each HOST_FOLDER (the sources, another build)
#       that the job reads is shown read-only at its own path even under those, and SHARE may be anywhere.
#       A guest that dies, or runs past QEMU_GUEST_TIMEOUT seconds (default 3600), gives status 125 and
#       the tail of its console.
# Env: QEMU_GUEST_MEM (4G), QEMU_GUEST_SMP (number of host processors).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

die() { echo "qemu_guest.sh: $*" >&2; exit 2; }

make_image() { # <dir>
  local dir="$1" kpkg kver work
  mkdir -p "$dir/debs"
  dir="$(cd "$dir" && pwd)"
  command -v apt-cache >/dev/null || die "apt-get is needed to fetch the guest's kernel"
  kpkg="$(apt-cache depends linux-image-amd64 2>/dev/null | awk '/Depends: linux-image-/ {print $2; exit}')"
  [ -n "$kpkg" ] || die "no kernel package behind linux-image-amd64 (apt-get update?)"
  # Made again when the kernel package or this script (the guest's /init) changes.
  local stamp="$dir/image.stamp" key
  key="$kpkg $(sha1sum < "$here/qemu_guest.sh" | cut -d' ' -f1)"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ] && [ -f "$dir/vmlinuz" ] && [ -f "$dir/initrd.img" ]; then
    return 0
  fi
  (cd "$dir/debs" && { ls "${kpkg}"_*.deb >/dev/null 2>&1 || apt-get download "$kpkg" >/dev/null; } \
                  && { ls busybox-static_*.deb >/dev/null 2>&1 || apt-get download busybox-static >/dev/null; })
  work="$(mktemp -d "$dir/work.XXXXXX")"
  dpkg-deb -x "$(ls "$dir/debs/${kpkg}"_*.deb | head -1)" "$work/kernel"
  dpkg-deb -x "$(ls "$dir/debs"/busybox-static_*.deb | head -1)" "$work/busybox"
  kver="$(ls "$work/kernel/lib/modules" | head -1)"
  # 32-bit programs are the point of the machine.
  grep -q '^CONFIG_IA32_EMULATION=y' "$work/kernel/boot/config-$kver" || die "kernel $kver cannot run 32-bit programs"
  local root="$work/root" m mods="$work/kernel/lib/modules/$kver/kernel"
  mkdir -p "$root/bin" "$root/dev" "$root/proc" "$root/sys" "$root/newroot" "$root/mods"
  cp "$work/busybox/bin/busybox" "$root/bin/"
  for a in sh mount mkdir insmod chroot poweroff sync cat echo cut; do ln -s busybox "$root/bin/$a"; done
  # No modules.dep in the initramfs: loaded in this order, each after what it needs. A module missing
  # from the package is built into that kernel.
  for m in drivers/virtio/virtio_ring drivers/virtio/virtio drivers/virtio/virtio_pci_modern_dev \
           drivers/virtio/virtio_pci_legacy_dev drivers/virtio/virtio_pci net/9p/9pnet net/9p/9pnet_virtio \
           fs/netfs/netfs fs/fscache/fscache fs/9p/9p; do
    if [ -f "$mods/$m.ko" ]; then cp "$mods/$m.ko" "$root/mods/"
    elif [ -f "$mods/$m.ko.xz" ]; then xz -dc "$mods/$m.ko.xz" > "$root/mods/$(basename "$m").ko"
    else continue; fi
    basename "$m.ko" >> "$root/mods/order"
  done
  cat > "$root/init" <<'EOF'
#!/bin/sh
# Mounts the host's root read-only and the share writable, runs the job, leaves its exit status in the
# share, powers off. Nothing here may hang: every failure powers off, and the host notices no status.
export PATH=/bin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
for m in $(cat /mods/order); do insmod /mods/$m 2>/dev/null; done
n=/newroot
fail() { echo "GUEST: $*" > /dev/console; sync; poweroff -f; }
# The share first, at a place of the initramfs' own: it names where it goes and what the job needs.
mkdir -p /share /host
mount -t 9p -o trans=virtio,version=9p2000.L,msize=512000,cache=loose share /share || fail "cannot mount the share"
job=/share/.guest-job
[ -f $job/job.sh ] && [ -f $job/share.path ] || fail "no job in the share"
IFS= read -r share < $job/share.path
# Nobody writes the host's root during a run, so the guest may cache it.
mount -t 9p -o trans=virtio,version=9p2000.L,ro,msize=512000,cache=loose hostroot $n || fail "cannot mount the host root"
# A view of the host's root that the guest's own folders below do not cover.
mount -o bind $n /host || fail "cannot bind the host root"
# The guest's own /tmp (the host's Wine sockets there belong to another kernel), /run, /var/tmp and
# /root; what the job needs from the host under them is bound back below, read-only, and the share last,
# so that none of them hides it.
mount -t tmpfs -o mode=1777 tmp $n/tmp
for d in run var/tmp root; do mount -t tmpfs tmpfs $n/$d; done
mount -t devtmpfs dev $n/dev
mkdir -p $n/dev/pts $n/dev/shm
mount -t devpts devpts $n/dev/pts
mount -t tmpfs -o mode=1777 shm $n/dev/shm
mount -t proc proc $n/proc
mount -t sysfs sys $n/sys
if [ -f $job/expose ]; then
  while IFS= read -r p; do
    [ -n "$p" ] || continue
    mkdir -p "$n$p" && mount -o bind "/host$p" "$n$p" || fail "cannot show the host's $p"
  done < $job/expose
fi
# Programs and DLLs are mapped from the share: without the page cache (cache=none, and even cache=mmap)
# the pages of larger images fault when Wine maps them. The host leaves the share alone while the guest
# runs, and the guest syncs before it powers off.
mkdir -p "$n$share" && mount -o bind /share "$n$share" || fail "cannot mount the share at $share"
echo "GUEST: job starts at $(cut -d' ' -f1 /proc/uptime) s" > /dev/console
chroot $n /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
  PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin GUEST_SHARE="$share" GUEST_JOB="$share/.guest-job" \
  /bin/sh -c 'cd "$GUEST_SHARE" && exec /bin/bash "$GUEST_JOB/job.sh"' > $job/out.log 2>&1 < /dev/null
echo $? > $job/status
echo "GUEST: job ended at $(cut -d' ' -f1 /proc/uptime) s, status $(cat $job/status)" > /dev/console
sync
poweroff -f
EOF
  chmod 755 "$root/init"
  (cd "$root" && find . | "$work/busybox/bin/busybox" cpio -o -H newc 2>/dev/null | gzip -1) > "$dir/initrd.img"
  cp "$work/kernel/boot/vmlinuz-$kver" "$dir/vmlinuz"
  rm -rf "$work"
  echo "$key" > "$stamp"
  echo "guest kernel $kver and initramfs in $dir"
}

run_job() { # <dir> <share> <script> [host folder the job reads...]
  local dir="$1" share script="$3" p
  [ -f "$dir/vmlinuz" ] && [ -f "$dir/initrd.img" ] || die "no guest image in $dir (scripts/qemu_guest.sh image $dir)"
  [ -d "$2" ] || die "no folder $2"
  [ -f "$script" ] || die "no script $script"
  command -v qemu-system-x86_64 >/dev/null || die "qemu-system-x86_64 is missing (scripts/setup.sh windows)"
  # Paths without symbolic links: the guest makes and binds them below its own root.
  share="$(cd "$2" && pwd -P)"
  local job="$share/.guest-job"
  rm -rf "$job" && mkdir -p "$job"
  cp "$script" "$job/job.sh"
  # Where the share goes and what else of the host the job reads, one path a line, parents first: the
  # guest reads them from the share, so that any name (blanks, accents) reaches it whole.
  printf '%s\n' "$share" > "$job/share.path"
  : > "$job/expose"
  for p in "${@:4}"; do
    [ -d "$p" ] || die "no folder $p"
    (cd "$p" && pwd -P) >> "$job/expose"
  done
  LC_ALL=C sort -u -o "$job/expose" "$job/expose"
  local rc=0
  # -cpu max without SMAP: under software emulation SMAP faults 32-bit programs at their first return
  # from the kernel. A timeout with -k: a guest that hangs is killed, not waited for.
  timeout -k 10 "${QEMU_GUEST_TIMEOUT:-3600}" qemu-system-x86_64 \
    -accel tcg,thread=multi -cpu max,-smap -smp "${QEMU_GUEST_SMP:-$(nproc)}" -m "${QEMU_GUEST_MEM:-4G}" \
    -nodefaults -no-user-config -display none -serial stdio -no-reboot -net none \
    -kernel "$dir/vmlinuz" -initrd "$dir/initrd.img" \
    -append "console=ttyS0 quiet panic=-1 mitigations=off" \
    -virtfs local,path=/,mount_tag=hostroot,security_model=none,readonly=on,multidevs=remap \
    -virtfs local,path="${share//,/,,}",mount_tag=share,security_model=none,multidevs=remap \
    < /dev/null > "$job/console.log" 2>&1 || rc=$?
  cat "$job/out.log" 2>/dev/null || true
  if [ -f "$job/status" ]; then
    return "$(cat "$job/status")"
  fi
  if [ "$rc" = 124 ] || [ "$rc" = 137 ]; then
    echo "qemu_guest.sh: the guest ran past ${QEMU_GUEST_TIMEOUT:-3600} s and was stopped; its console ends:" >&2
  else
    echo "qemu_guest.sh: the guest ended without the job's status (qemu status $rc); its console ends:" >&2
  fi
  tail -n 40 "$job/console.log" >&2
  return 125
}

case "${1:-}" in
  image) [ $# = 2 ] || die "usage: qemu_guest.sh image DIR"; make_image "$2" ;;
  run) [ $# -ge 4 ] || die "usage: qemu_guest.sh run DIR SHARE SCRIPT [HOST_FOLDER...]"; shift; rc=0; run_job "$@" || rc=$?; exit "$rc" ;;
  *) die "usage: qemu_guest.sh image DIR | run DIR SHARE SCRIPT [HOST_FOLDER...]" ;;
esac
