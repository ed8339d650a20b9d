/* Reserves address space as 32-bit Wine does at every start: mmap with
   MAP_FIXED_NOREPLACE must give the address asked for, or fail with EEXIST
   where part of the range is in use; it never gives memory elsewhere.
   Exit 0 when both hold, 1 when a free range is not given at its address,
   2 when a range in use is given elsewhere instead of refused.
   Built by tools/can-run-32bit.sh. */
#define SYS_exit 1
#define SYS_mmap2 192
#define PROT_NONE 0
#define MAP_PRIVATE 0x02
#define MAP_ANONYMOUS 0x20
#define MAP_NORESERVE 0x4000
#define MAP_FIXED_NOREPLACE 0x100000
#define EEXIST 17

static long syscall6(long n, long a, long b, long c, long d, long e, long f)
{
    long r;
    __asm__ volatile("push %%ebp\n\tmov %7, %%ebp\n\tint $0x80\n\tpop %%ebp"
                     : "=a"(r)
                     : "a"(n), "b"(a), "c"(b), "d"(c), "S"(d), "D"(e), "g"(f)
                     : "memory");
    return r;
}

static long reserve(long address, long size)
{
    return syscall6(SYS_mmap2, address, size, PROT_NONE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
}

void _start(void)
{
    const long free_range = 0x20000000;
    int code = 0;
    if (reserve(free_range, 0x10000) != free_range)
        code = 1;
    /* Starts a page before the range just taken and ends inside it. */
    else if (reserve(free_range - 0x10000, 0x20000) != -EEXIST)
        code = 2;
    syscall6(SYS_exit, code, 0, 0, 0, 0, 0);
}
