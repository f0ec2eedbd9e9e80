# The dual interfaces' vtable slots past IDispatch's seven. Slot k is a 16-byte stub that loads k and
# jumps to one common entry; the entry lays the arguments out in memory and calls
# mc14_dual_dispatch, which decodes them from the member's description. The stubs carry no types:
# the one member table drives every interface.

#define MC14_DUAL_SLOTS 1024

        .text
#if defined(__x86_64__)
# Microsoft x64: the first four arguments in rcx/rdx/r8/r9 (or xmm0-3 for floating point), the rest on
# the stack above the caller's 32-byte shadow space. Spilling the registers into that shadow space puts
# every argument in one row of 8-byte slots; xmm1-3 are kept beside it for floating-point arguments.
        .p2align 4
mc14_dual_common:
        movq    %rcx, 8(%rsp)
        movq    %rdx, 16(%rsp)
        movq    %r8, 24(%rsp)
        movq    %r9, 32(%rsp)
        subq    $72, %rsp
        movsd   %xmm1, 32(%rsp)
        movsd   %xmm2, 40(%rsp)
        movsd   %xmm3, 48(%rsp)
        movl    %eax, %edx
        leaq    80(%rsp), %r8
        leaq    32(%rsp), %r9
        call    mc14_dual_dispatch
        addq    $72, %rsp
        ret

        .globl  mc14_dual_thunks
        .p2align 4
mc14_dual_thunks:
        .set    slot, 0
        .rept   MC14_DUAL_SLOTS
        movl    $slot, %eax
        jmp     mc14_dual_common
        .p2align 4
        .set    slot, slot + 1
        .endr

#elif defined(__i386__)
# stdcall: the arguments are on the stack already and the callee pops them. The count of bytes is
# known only from the member's description, so the dispatcher returns it beside the HRESULT.
        .p2align 4
mc14_dual_common:
        leal    4(%esp), %ecx
        pushl   %ecx
        pushl   %eax
        call    _mc14_dual_dispatch32
        addl    $8, %esp
        popl    %ecx
        addl    %edx, %esp
        jmp     *%ecx

        .globl  _mc14_dual_thunks
        .p2align 4
_mc14_dual_thunks:
        .set    slot, 0
        .rept   MC14_DUAL_SLOTS
        movl    $slot, %eax
        jmp     mc14_dual_common
        .p2align 4
        .set    slot, slot + 1
        .endr
#endif
