/* A .COM program: one segment, loaded at offset 100h after the PSP, entered
   at its first byte. .bss follows the loaded image and is not in the file. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

SECTIONS
{
    __psp = 0;
    . = 0x100;
    .text : {
        KEEP(*(.text.entry))
        *(.text .text.*)
    }
    .rodata : { *(.rodata .rodata.*) }
    .init_array : {
        __init_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) .init_array .ctors))
        __init_array_end = .;
    }
    .data : { *(.data .data.*) }
    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.* COMMON)
        __bss_end = .;
    }
    __program_end = .;
    /* The least the program's memory block must hold: the program and a
       stack of 6 KiB above it. The heap takes whatever else there is. */
    __memory_needed = __program_end + 6144;
    /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) *(.gnu*) *(.fini_array*) *(.dtors) }
}
ASSERT(__program_end <= 0xE000, "the program leaves no room for its stack and heap")
